// Replays: a run written down so that it can be played again, headless, to the same end.
// `--record FILE` writes how the run started (the build, the random seed, the screen, the language,
// the stored settings) and then every input with the frame it reached the game on, taken at the one
// place where a frame's input is handed to the world (App::RunFrame, just before Input::BeginFrame):
// window input (mouse, fingers, keys, pads, focus, wheel) and automation input alike. `--replay FILE`
// (automation/replay.h) starts the game the same way and feeds the same input to the same frames.
//
// The clock: a frame whose duration is not exactly 1/60 s (every frame of a window, which measures
// its frames) is written down with its duration and replayed with it, so a stall the player had is
// replayed too. A window that records decodes pictures on the main thread, as headless runs do, so
// that a scene switch lands on the same frame in the replay (pictures are decoded in the background
// otherwise, and a switch waits for that).
//
// The file (UTF-8 text, one item a line, fields separated by one space):
//
//   valdorra-replay 1                      the format and its version
//   build 1f0c2d9e8a7b6c5d 1ee01b109ddd    the build id (a hash of the game's sources and assets,
//                                          cmake/build_id.cmake) and the commit it was built from
//   seed 1
//   screen 720x1280
//   safe-area 0,0,0,0                      top, bottom, left, right, in pixels
//   lang English
//   pref int MaxChapter 3                  each stored setting the run started with
//   start
//   FRAME EVENT ...                        events in frame order; frames count from 0 at start-up
//   end FRAMES                             the run ended after FRAMES frames ...
//   digest ...                             ... in this state (StateDigest)
//
// Events (a frame's input arrives before the frame runs, in the order written):
//   down|move|up POINTER X Y    a touch: pointer 0 is the mouse, 1… the fingers; canvas units
//   wheel POINTER X Y AMOUNT    the mouse wheel over a point
//   key NAME down|up            a keyboard key, by its name in the key table (platform/input.h)
//   pad NAME down|up            a game controller's button, by its name in the key table
//   press KEY                   automation's press of a game key for one frame (`key back`)
//   hold KEY down|up            automation holding a game key (`key left down`)
//   focus lost|gained
//   dt SECONDS                  this frame lasted SECONDS instead of 1/60 s
//   screen WxH                  the screen changed size (a window was resized) before this frame
//   run COMMAND                 an automation command that reaches into the game (invoke, set, load,
//                               rand, slide), run before this frame
//   restart                     the game started afresh (automation's restart, the soak's reopening)
//   tick                        a mark every second of frames, so a run cut short (a crash) says how
//                               far it got
//
// Numbers are written so that they read back exactly (floats in their shortest exact form). A run
// cut short has no `end`: its replay runs to a second past the last line, which covers the frames
// up to the crash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/prefs.h"

namespace eng {

class App;

// This build's identity (written at build time by cmake/build_id.cmake).
const char* BuildId();
const char* BuildCommit();

inline constexpr int kReplayVersion = 1;
// A day of frames: a frame number past it is a damaged file, not a long game.
inline constexpr long kMaxReplayFrames = 60L * 60 * 60 * 24;
// Frames between two `tick` marks.
inline constexpr long kReplayTickFrames = 60;

struct ReplayEvent {
  enum class Kind { Pointer, Key, Pad, PressKey, HoldKey, Focus, Duration, Screen, Command, Restart, Tick };
  long frame = 0;
  Kind kind = Kind::Tick;
  PointerEvent pointer{PointerEvent::Type::Down, {}, kMousePointer, 0};
  int code = 0;               // Key, Pad: the physical code (SDL's), found by name in the key table
  Key key = Key::Back;        // PressKey, HoldKey
  bool down = false;          // Key, Pad, HoldKey; Focus: true when gained
  float seconds = 0;          // Duration
  int width = 0, height = 0;  // Screen
  std::string command;        // Command: the automation line
};

// How a recorded run started.
struct ReplayStart {
  std::string build, commit;
  std::uint64_t seed = 1;
  int screenW = 720, screenH = 1280;
  SafeAreaInsets safeArea;
  std::string language;
  Prefs::Values prefs;
};

struct Replay {
  ReplayStart start;
  std::vector<ReplayEvent> events;  // in frame order
  long frames = -1;                 // from `end`; -1 when the run was cut short
  std::string digest;               // the digest line the run ended with, when it ended
  // The frames a replay runs: all of them, or for a run cut short a second past its last line.
  long FramesToRun() const;
};

enum class ReplayRead { Ok, Malformed, OtherBuild };

// Reads a replay. Malformed: `error` is one line naming the file and line. OtherBuild: the file was
// made by another build or in another format version; `error` is one line saying which and which
// commit to check out. With `anyBuild`, a file of another build (in this format) is read anyway.
ReplayRead ReadReplay(std::istream& in, const std::string& name, Replay& out, std::string& error,
                      bool anyBuild = false);

std::string FormatReplayStart(const ReplayStart& start);
// Queues an input event (touch, wheel, key, pad, press, hold, focus) as it first came, through the
// calls the window and automation use; other events are left to the player.
void QueueReplayInput(const ReplayEvent& e, Input& input);
std::string FormatReplayEvent(const ReplayEvent& e);

// Writes a replay as the run goes. Each frame's lines reach the file before the frame runs, so a run
// that crashes leaves a replay of everything up to the crash.
class ReplayRecorder {
 public:
  // Opens the file; ok() is false (with `error()`) when it cannot be written.
  explicit ReplayRecorder(const std::string& file);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;
  bool ok() const { return file_ != nullptr; }
  const std::string& error() const { return error_; }

  void Start(const ReplayStart& start);
  // The frame about to run: its duration, the input waiting for it, the screen it runs on.
  void Frame(long frame, float seconds, const Input& input, int screenW, int screenH);
  // Something that happens between frames, before `frame`.
  void Command(long frame, const std::string& line);
  void Restart(long frame);
  void End(long frames, const std::string& digest);
  bool ended() const { return ended_; }

 private:
  void Line(const std::string& text);
  std::FILE* file_ = nullptr;
  std::string error_;
  int screenW_ = 0, screenH_ = 0;
  long lastLine_ = 0;  // the frame of the last line written, for the ticks
  bool ended_ = false;
};

// One line of the state the game is in, the same after a replay as at the end of the recording:
// `digest frames=N scene=S Class.field=V … timescale=T prefs=K:V,… state=H`, where the fields are
// the game's digest fields that exist now (GameHooks::digestFields), the settings are the stored
// ones (as the game holds them) and H is a hash of every object's name, shown flag and position and
// every registered field of its components.
std::string StateDigest(App& app);

}  // namespace eng

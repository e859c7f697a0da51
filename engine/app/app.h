// The application: sets up SDL (or nothing, headless), the services and the world, and runs the frame
// loop. The game hands in its classes and its first scene; the engine knows nothing else of it.
//
// Window mode: a resizable portrait window that fits the desktop, real audio, frames paced at 60 per
// second with vertical sync off, the screen redrawn only when something visible changed.
// Headless mode: no window and no audio device, every frame exactly 1/60 s long, drawn offscreen only
// when a screenshot is asked for; automation scripts drive it (automation/script_runner.h, which
// stands above the application and runs its frames).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "render/renderer.h"
#include "render/viewport.h"
#include "scene/registry.h"
#include "scene/scene_loader.h"
#include "scene/world.h"
#include "ui/event_system.h"

struct SDL_Window;

namespace eng {

class SdlInput;
class ReplayRecorder;

struct GameHooks {
  std::string title = "Valdorra";
  std::string icon;  // picture shown as the window's icon (resource path)
  std::string firstScene;
  std::function<void(Registry&)> registerClasses;
  // The notice the desktop share sheet shows after copying, in the device's language.
  std::function<std::string(const std::string& language)> shareNotice;
  // "Class.field" names the state digest of a recorded or replayed run prints when they exist
  // (app/replay.h).
  std::vector<std::string> digestFields;
};

struct AppOptions {
  bool headless = false;
  std::string script;            // automation script, "-" for standard input
  std::string dataDir;           // stored settings; empty = the per-user folder SDL gives
  std::string language;          // system language name override
  int screenW = 0, screenH = 0;  // the screen size the game sees; 0 = the real one (a window opens in its shape)
  SafeAreaInsets safeArea;       // pixels of that screen hidden by a notch or the system's bars
  bool seeded = false;
  std::uint64_t seed = 1;
  std::string assetDir;   // built assets; empty = next to the executable
  int maxFrames = 0;      // stop after this many frames (0 = run until quit); benches and smoke tests
  bool realTime = false;  // headless frames paced in real time and drawn offscreen, pictures decoded ahead (the bench)
  std::string record;     // --record: write the run as a replay (app/replay.h)
  std::string replay;     // --replay: play a replay back headless (automation/replay.h)
  bool anyBuild = false;  // --any-build: play a replay of another build anyway
  bool digest = false;    // --digest: print the state digest when the run ends
};

// Parses the command line; on a mistake returns false with a message for the user.
bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error);

class App {
 public:
  App(AppOptions options, GameHooks hooks);
  ~App();

  // Sets everything up and loads the first scene; false (with a message on stderr) if it cannot.
  bool Init();
  // Starts the game afresh in its first scene, reading the stored settings again, as a restart of
  // the program would (automation's `restart`).
  bool Boot();
  // Runs the frame loop until the game quits; returns the process exit code. (Automation drives the
  // frames itself: automation/script_runner.h.)
  int Run();
  // One frame of the loop, with this frame's duration.
  void RunFrame(float seconds);
  // Frames run since Init (across restarts): the frame numbers of a replay.
  long frame() const { return frame_; }
  // Ends a run: unsaved settings are saved; a recording ends with the state's digest, which
  // --record, --replay and --digest print as one line on standard output (and is returned; empty
  // without those options).
  std::string FinishRun();
  // The recording of this run (--record), or null.
  ReplayRecorder* recorder() { return recorder_.get(); }

  World& world() { return *world_; }
  Device& device() { return device_; }
  Prefs& prefs() { return *prefs_; }
  AudioSystem& audio() { return *audio_; }
  Input& input() { return input_; }
  Registry& registry() { return registry_; }
  Resources& resources() { return *resources_; }
  const AppOptions& options() const { return options_; }
  const GameHooks& hooks() const { return hooks_; }
  // Draws the current frame (offscreen when headless) and saves it as a PNG.
  bool Screenshot(const std::string& file);
  Renderer* renderer() { return renderer_.get(); }
  // Where the canvas sits on the screen: what drawing, touches and text measurement all use.
  Viewport viewport() const { return ViewportFor(device_); }
  TextLayout& text() { return *text_; }
  long framesDrawn() const { return renderer_ ? renderer_->frameDraws() : 0; }
  // Headless: makes the offscreen renderer now (it is otherwise made for the first screenshot).
  bool EnsureOffscreen();

 private:
  void PollEvents(bool& quit);
  // Takes the window's current size into the device and hands the viewport to the renderer and the
  // text layout, so that a resize changes all three at once.
  void ApplyViewport();

  AppOptions options_;
  GameHooks hooks_;
  Registry registry_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Prefs> prefs_;
  Device device_;
  std::unique_ptr<AudioSystem> audio_;
  Input input_;
  World* worldPtr_ = nullptr;
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<World> world_;
  EventSystem events_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<TextLayout> text_;
  std::unique_ptr<Renderer> renderer_;
  bool sdlVideo_ = false;
  std::string dataDir_;
  std::unique_ptr<SdlInput> sdlInput_;  // window mode only
  long keptScene_ = -1;                 // the scene whose pictures the renderer keeps
  long fontUses_ = 0;                   // the text layout's count at the last frame
  int fontRest_ = 0;                    // frames since a font was last asked for
  std::unique_ptr<ReplayRecorder> recorder_;
  long frame_ = 0;
  bool booted_ = false;
};

}  // namespace eng

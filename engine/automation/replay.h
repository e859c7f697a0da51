// Plays a recorded run back (`valdorra --replay FILE`; the file is described in app/replay.h).
//
// The game starts headless as the recording did (its seed, screen, safe area, language and stored
// settings, in a settings folder of its own), every frame gets the input recorded for it and lasts as
// long as it did (1/60 s unless the file says otherwise), and the automation commands the recording
// kept run between the same frames. At the end the state's digest is printed and compared with the
// one the recording ended with.
//
// Exit codes: 0 the replay ran to its end (in the recorded state, when the recording has an end);
// 1 it ended in another state (a recorded command that failed on the way is named), or it was cut
// short and a recorded command failed; 2 the file cannot be read or is
// malformed, or the options are wrong; 3 the file was made by another build or format version (one
// line saying which commit to check out; --any-build plays it anyway and only reports a difference).
#pragma once

#include <string>
#include <vector>

#include "app/app.h"
#include "app/replay.h"
#include "automation/script_runner.h"

namespace eng {

// Feeds a replay's events to an application, frame by frame.
class ReplayPlayer {
 public:
  ReplayPlayer(App& app, const Replay& replay);
  // Runs the next frame with its input and the commands before it; false (with `error`) when the
  // game cannot start again. A recorded command that fails is noted in failures() and passed over.
  bool Step(std::string& error);
  bool done() const { return app_.frame() >= total_; }
  // After the last frame: the commands recorded after it.
  bool Finish(std::string& error);
  long total() const { return total_; }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  // The input, screen and duration of frame `frame`, handed over once.
  void ApplyInput(long frame);
  void RunFrameNow();
  bool RunBetweenFrames(long frame, std::string& error);

  App& app_;
  const Replay& replay_;
  ScriptRunner runner_;
  long total_ = 0;
  std::size_t input_ = 0, between_ = 0;  // the next event of each kind to use
  long applied_ = -1;                    // the last frame whose input was handed over
  float seconds_ = 1.0f / 60.0f;
  std::vector<std::string> failures_;
};

// The options of the replay's game: the recording's start, headless, with the given assets and the
// settings folder `dataDir`.
AppOptions ReplayOptions(const AppOptions& given, const ReplayStart& start, const std::string& dataDir);
// Stores the recording's start settings into `dir` (which should be empty); false with `error`.
bool StoreReplaySettings(const ReplayStart& start, const std::string& dir, std::string& error);

// `valdorra --replay FILE [--any-build] [--data-dir DIR] [--assets DIR]`: returns the exit code.
int RunReplay(const AppOptions& options, const GameHooks& hooks);

}  // namespace eng

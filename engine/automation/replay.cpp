/*
 * Replays a recorded run by walking one event list with two separate cursors: one hands over
 * input, screen sizes and frame lengths, the other runs commands and restarts. Step gives a frame
 * its input, runs the commands due before it, then runs the frame, unless a command has already
 * done so. RunReplay wraps this: it reads the file, stores the recorded settings in a folder,
 * builds the App on that folder, steps to the last frame, calls Finish for trailing commands and
 * turns the final digest into an exit code.
 */
#include "automation/replay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace eng {

namespace {

bool BetweenFrames(const ReplayEvent& e) {
  return e.kind == ReplayEvent::Kind::Command || e.kind == ReplayEvent::Kind::Restart;
}

}  // namespace

// The frame runner keeps `this`, so a player must stay where it was constructed.
ReplayPlayer::ReplayPlayer(App& app, const Replay& replay)
    : app_(app), replay_(replay), runner_(app), total_(replay.FramesToRun()) {
  // The frames a recorded command runs (slide, load) are the replay's frames, with their input.
  runner_.SetFrameRunner([this] { RunFrameNow(); });
}

void ReplayPlayer::ApplyInput(long frame) {
  // Step and then RunFrameNow both ask for the same frame. Without this return the second call
  // would find the events used up and put seconds_ back to 1/60, losing a recorded duration.
  if (applied_ >= frame) return;
  applied_ = frame;
  seconds_ = 1.0f / 60.0f;
  const auto& events = replay_.events;
  Input& in = app_.input();
  for (; input_ < events.size() && events[input_].frame <= frame; ++input_) {
    const ReplayEvent& e = events[input_];
    if (e.kind == ReplayEvent::Kind::Duration)
      seconds_ = e.seconds;
    else if (e.kind == ReplayEvent::Kind::Screen)
      app_.device().SetScreenSize(e.width, e.height);
    else
      QueueReplayInput(e, in);
  }
}

void ReplayPlayer::RunFrameNow() {
  ApplyInput(app_.frame());
  app_.RunFrame(seconds_);
}

// `frame` stays fixed while commands run. If a slide at frame 100 runs that frame itself, a
// command recorded at 101 still waits for the next Step, after the input of 101.
bool ReplayPlayer::RunBetweenFrames(long frame, std::string& error) {
  const auto& events = replay_.events;
  for (; between_ < events.size() && events[between_].frame <= frame; ++between_) {
    const ReplayEvent& e = events[between_];
    if (!BetweenFrames(e)) continue;
    if (e.kind == ReplayEvent::Kind::Restart) {
      // As automation's restart: the quit that ended the run before is over.
      app_.device().ClearQuitRequest();
      if (!app_.Boot()) {
        error = "frame " + std::to_string(e.frame) + ": the game could not start again";
        return false;
      }
      continue;
    }
    std::string message;
    // A command that fails here went another way than in the recording (where it ran, or the
    // script stopped with it); the replay goes on, and its end tells how far it strayed.
    if (!runner_.RunCommand(e.command, message))
      failures_.push_back("frame " + std::to_string(e.frame) + ": the recorded command '" + e.command +
                          "' failed: " + message);
  }
  return true;
}

bool ReplayPlayer::Step(std::string& error) {
  long frame = app_.frame();
  ApplyInput(frame);
  if (!RunBetweenFrames(frame, error)) return false;
  // A recorded slide or load has run this frame itself.
  if (app_.frame() == frame) RunFrameNow();
  return true;
}

// Step is not called once the frame count reaches the total, so events stamped with that last
// count are still waiting here.
bool ReplayPlayer::Finish(std::string& error) { return RunBetweenFrames(app_.frame(), error); }

// Starts from default options and copies just three of the given ones, so other command-line
// choices do not change the replayed game.
AppOptions ReplayOptions(const AppOptions& given, const ReplayStart& start, const std::string& dataDir) {
  AppOptions o;
  o.assetDir = given.assetDir;
  o.replay = given.replay;
  o.anyBuild = given.anyBuild;
  o.headless = true;
  o.seeded = true;
  o.seed = start.seed;
  o.screenW = start.screenW;
  o.screenH = start.screenH;
  o.safeArea = start.safeArea;
  o.language = start.language;
  o.dataDir = dataDir;
  return o;
}

bool StoreReplaySettings(const ReplayStart& start, const std::string& dir, std::string& error) {
  if (start.prefs.empty()) return true;
  Prefs p(dir);
  for (auto& [key, v] : start.prefs) {
    if (auto* i = std::get_if<int>(&v)) p.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&v)) p.SetFloat(key, *f);
    if (auto* b = std::get_if<bool>(&v)) p.SetBool(key, *b);
  }
  if (p.Save()) return true;
  error = "cannot store the replay's settings in " + dir;
  return false;
}

int RunReplay(const AppOptions& options, const GameHooks& hooks) {
  namespace fs = std::filesystem;
  std::ifstream in(options.replay, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "valdorra: cannot read the replay '%s'\n", options.replay.c_str());
    return 2;
  }
  Replay replay;
  std::string error;
  switch (ReadReplay(in, options.replay, replay, error, options.anyBuild)) {
    case ReplayRead::Ok:
      break;
    case ReplayRead::Malformed:
      std::fprintf(stderr, "valdorra: %s\n", error.c_str());
      return 2;
    case ReplayRead::OtherBuild:
      std::fprintf(stderr, "valdorra: %s (--any-build plays it anyway)\n", error.c_str());
      return 3;
  }
  bool sameBuild = replay.start.build == BuildId();
  if (!sameBuild)
    std::fprintf(stderr,
                 "valdorra: playing a replay of build %s (commit %s) on build %s (commit %s): the game may have "
                 "changed under its input\n",
                 replay.start.build.c_str(), replay.start.commit.c_str(), BuildId(), BuildCommit());
  if (replay.frames < 0)
    std::fprintf(stderr, "valdorra: the recording was cut short; replaying to frame %ld, a second past its last line\n",
                 replay.FramesToRun());

  // The replay's settings live in a folder of their own, never in a player's.
  std::string dir = options.dataDir;
  // A given folder may be missing or empty and is kept after the run; a temporary one is removed
  // at the end.
  bool temporary = dir.empty();
  std::error_code ec;
  if (temporary) {
    std::string pattern = (fs::temp_directory_path(ec) / "valdorra-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::fprintf(stderr, "valdorra: cannot make a settings folder for the replay in %s\n", pattern.c_str());
      return 2;
    }
    dir = pattern;
  } else if (fs::exists(dir, ec) && !fs::is_empty(dir, ec)) {
    std::fprintf(stderr, "valdorra: --data-dir for a replay must be an empty folder, and '%s' is not\n", dir.c_str());
    return 2;
  }
  int code = 0;
  if (!StoreReplaySettings(replay.start, dir, error)) {
    std::fprintf(stderr, "valdorra: %s\n", error.c_str());
    code = 2;
  } else {
    // The App lives in this inner block, so it is destroyed before the temporary folder is
    // removed.
    App app(ReplayOptions(options, replay.start, dir), hooks);
    if (!app.Init()) {
      code = 1;
    } else {
      ReplayPlayer player(app, replay);
      bool ok = true;
      while (ok && !player.done()) ok = player.Step(error);
      if (ok) ok = player.Finish(error);
      for (const std::string& f : player.failures()) std::fprintf(stderr, "valdorra: %s\n", f.c_str());
      if (!ok) std::fprintf(stderr, "valdorra: the replay stopped at %s\n", error.c_str());
      std::string digest = app.FinishRun();
      // An empty digest means the recording has no end state to compare, so on the same build a
      // failed command decides the code. With a digest, failed commands are just printed and the
      // comparison decides; on another build a difference is reported but leaves the code at 0.
      if (!ok || (replay.digest.empty() && !player.failures().empty() && sameBuild)) {
        code = 1;
      } else if (!replay.digest.empty() && digest != replay.digest) {
        std::fprintf(
            stderr, "valdorra: the replay ended in another state than its recording%s:\n  recorded %s\n  replayed %s\n",
            sameBuild ? "" : " (made by another build)", replay.digest.c_str(), digest.c_str());
        if (sameBuild) code = 1;
      }
    }
  }
  if (temporary) fs::remove_all(dir, ec);
  return code;
}

}  // namespace eng

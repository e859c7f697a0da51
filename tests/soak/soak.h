// The random-input soak: the real game, headless, fed seeded random input on whatever screen it shows
// (taps on the buttons shown and anywhere on the screen, drags over sliders and lists, several
// fingers, keys held and let go, a pad, the back key, the wheel, the focus lost and back, the window
// resized, the game killed and reopened), while it is checked for
//   - crashes and sanitizer reports (the process dies: its recording is left behind);
//   - invalid stored settings: every ten seconds of game time and at the end, the settings the game
//     holds and the files re-read from its folder must hold only the keys the game stores, each of
//     its type and in its range (kStoredKeys), and progress must only go forward (Progress);
//   - soft-locks: see Probe.
// Every run is recorded (engine/app/replay.h) so that a fault can be replayed exactly:
// `valdorra --replay FILE`. docs/testing.md has the commands.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"

namespace soak {

// The settings the game stores, with their types and ranges (game/state/singleton.cpp writes them).
struct StoredKey {
  const char* key;
  enum class Type { Int, Float, Flag } type;
  double least, most;  // for numbers
};
extern const StoredKey kStoredKeys[7];

// What is wrong with a set of stored settings, or empty.
std::string CheckSettings(const eng::Prefs::Values& values);
// The same for the files in `dir` read again from the disk, as the next start will: the newest file
// must parse, and what loads must pass CheckSettings.
std::string CheckStoredFiles(const std::string& dir);

// A hash of what a player can tell apart on the screen and in the game's state: the scene, every
// object's shown flag, every shown text, the time scale, and every whole-number, flag and text field
// of the registered components (the controllers' stage codes, line numbers, health, popup flags).
// Positions and other numbers are left out: a picture that floats up and down is no progress.
std::uint64_t Signature(eng::App& app);

// What stored progress only does forward, whatever the player does: the furthest chapter never
// falls, the review prompt once answered stays answered, the first game once played stays played.
struct Progress {
  int maxChapter = -1;
  bool reviewed = false, played = false;
  // The fault in going from what was seen before to `values`, or empty.
  std::string Check(const eng::Prefs::Values& values);
};

class Soak {
 public:
  Soak(eng::App& app, std::uint64_t seed);

  // Runs `frames` frames of random input with the checks; returns the first fault, or empty.
  std::string Run(long frames);
  // The soft-lock probe. Five seconds without input show what the screen does on its own (a blinking
  // hint, an idle loop: the signatures seen then); then for thirty seconds of game time it taps every
  // shown button and a grid all over the screen, one tap every 12 frames, with a back-key press every
  // fifth. It passes at the first signature not seen in the five seconds. When none comes, the game is
  // soft-locked: returns the fault, naming the scene, the stage code and the buttons shown.
  std::string Probe();
  // Stored settings now, in memory and on the disk, and their progress since the last look.
  std::string CheckSettingsNow();

  // Frames spent in each scene, and with each of the game state's panel flags up.
  const std::map<std::string, long>& sceneFrames() const { return sceneFrames_; }
  const std::map<std::string, long>& panelFrames() const { return panelFrames_; }
  long probes() const { return probes_; }
  long restarts() const { return restarts_; }

  // Runs one frame: the input due, the frame, a reopening if the game quit.
  void Frame();

 private:
  enum class Tag { Pointer, Other };
  void At(long frame, Tag tag, std::function<void()> fn);
  void NextAction();
  // Where touches can land: the whole screen, in canvas units.
  eng::Rect Screen();
  eng::Vec2 AnyPoint();
  // Centres of the buttons a tap would reach, with their objects' paths.
  std::vector<std::pair<eng::Vec2, std::string>> TappableButtons();
  int FreeFinger();
  void Tap(int pointer, eng::Vec2 p, int holdFrames);
  void Drag(int pointer, eng::Vec2 from, eng::Vec2 to, int steps);
  void Key(eng::Key key, int holdFrames);
  // The game killed (or closed) and opened again, as a player does.
  void Reopen();
  void Count();

  eng::App& app_;
  std::mt19937_64 rng_;
  std::multimap<long, std::pair<Tag, std::function<void()>>> plan_;
  std::set<int> fingers_;  // down, or planned to be
  long lastChange_ = 0, lastProbe_ = 0, nextAction_ = 0;
  std::string bootFault_;
  Progress memory_, disk_;
  std::uint64_t lastSignature_ = 0;
  std::map<std::string, long> sceneFrames_, panelFrames_;
  std::map<std::string, long> tapped_;  // taps of each button, by its path
  long probes_ = 0, restarts_ = 0;
};

// Plays a replay (of any build) as `valdorra --replay` does, with the stored settings checked as it
// goes and against the recorded digest at the end (when the same build made it), then runs the
// soft-lock probe on the state it ends in. The game's settings live in `dataDir` (emptied first).
// Returns the fault, or empty; `report` sees the soak's counts before the game goes.
std::string ReplayWithChecks(const std::string& file, const std::string& assets, const std::string& dataDir,
                             bool& sameBuild, const std::function<void(const Soak&)>& report = {});

}  // namespace soak

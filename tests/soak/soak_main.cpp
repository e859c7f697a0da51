// valdorra_soak: runs the random-input soak (soak.h) for some seeds, or plays kept replays of the
// faults it found with the same checks.
//
//   valdorra_soak [--seeds FIRST-LAST | --seed N]... [--seconds S | --minutes M] [--out DIR]
//                 [--assets DIR] [--keep] [--check-replay]
//   valdorra_soak --replay FILE... [--out DIR] [--assets DIR]
//
// Each seed is one player: a screen, a language and stored settings drawn from the seed (a new
// player, or one part-way, or with everything open), then S seconds of game time (default 120) of
// random input. Its settings folder and recording are DIR/seed-N/ and DIR/seed-N.vdr (DIR defaults to
// ./soak-out); the recording is removed when the seed passes, unless --keep. --check-replay plays
// each passing seed's recording again (soak::ReplayWithChecks): it must end in the same state.
// Exit code 0 when every seed passed, 1 at a fault (the seed's recording is kept and named), 2 for
// a wrong command line.
//
// --replay plays each file (recordings of faults, tests/soak/replays/) as `valdorra --replay` does,
// checking the stored settings as it goes, then runs the soft-lock probe on the state it ends in. A
// file made by another build is played all the same: the fault it shows must stay fixed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/replay.h"
#include "automation/script_runner.h"
#include "core/value_text.h"
#include "game.h"
#include "soak.h"
#include "state/tables.h"

#ifndef VALDORRA_SOAK_ASSETS
#define VALDORRA_SOAK_ASSETS ""
#endif

namespace {

namespace fs = std::filesystem;

struct Options {
  std::vector<std::uint64_t> seeds;
  double seconds = 120;
  std::string out = "soak-out";
  std::string assets = VALDORRA_SOAK_ASSETS;
  std::vector<std::string> replays;
  bool keep = false;
  bool checkReplay = false;
};

// The player a seed stands for.
struct Player {
  int width, height;
  eng::SafeAreaInsets safe;
  std::string language;
  eng::Prefs::Values prefs;
  // Where the player is when the game starts (a returning player deep in the story), or empty for
  // the start-up screen.
  std::string scene;
  int stage = 0;
  bool nearEnd = false;  // a story scene started at the last lines of its section
  std::string Describe() const {
    std::string s = std::to_string(width) + "x" + std::to_string(height) + ", " + language + ", ";
    if (!scene.empty())
      s += "in " + scene + " at stage " + std::to_string(stage) + (nearEnd ? " near its end" : "") + ", ";
    if (prefs.empty()) return s + "a new player";
    std::string stored;
    for (auto& [k, v] : prefs) stored += (stored.empty() ? "" : " ") + k + "=" + eng::Prefs::FormatValue(v);
    return s + stored;
  }
};

Player PlayerFor(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  struct Screen {
    int w, h;
    eng::SafeAreaInsets safe;
  };
  static const Screen kScreens[] = {
      {720, 1280, {}}, {1080, 2340, {132, 102, 0, 0}}, {1536, 2048, {}},
      {640, 960, {}},  {1170, 2532, {141, 102, 0, 0}}, {1080, 1920, {63, 0, 0, 0}},
  };
  static const char* kLanguages[] = {"English", "Korean", "Japanese", "French"};
  const Screen& s = kScreens[pick(6)];
  Player p{s.w, s.h, s.safe, kLanguages[pick(4)], {}, "", 0};
  if (pick(4) == 0) return p;  // a new player: nothing stored
  // Some players are put straight into a story scene or a battle, anywhere in the game, so that the
  // screens far down the story (the review prompt at the end of chapter 9, the last battles) get
  // their share of a short run.
  bool review = false;
  if (pick(3) == 0) {
    const game::StageRow& row = game::kStages[static_cast<std::size_t>(pick(game::kStages.size()))];
    p.stage = row.stage;
    p.scene = std::string(!row.battleScene.empty() && pick(2) == 0 ? row.battleScene : row.storyScene);
    // The review prompt has one place in the game, the end of chapter 9: a quarter go there.
    if (pick(4) == 0) {
      p.stage = 92;
      p.scene = "09.Ch9";
      review = true;
    }
    // What a story's section ends in (the battle, the next chapter, an ending, the review prompt)
    // takes a long read to reach: half the story starts begin at the last lines.
    p.nearEnd = p.scene == row.storyScene && pick(2) == 0;
    if (review) p.nearEnd = pick(4) != 0;
  }
  static const float kVolumes[] = {0, 0.25f, 0.5f, 0.8f, 1};
  p.prefs["MaxChapter"] = pick(5) < 2 ? 17 : pick(18);
  p.prefs["Mode"] = pick(3);
  p.prefs["First"] = pick(10) == 0;
  p.prefs["Review"] = !review && pick(2) == 0;
  p.prefs["Vibration"] = pick(3) != 0;
  p.prefs["SoundVolume"] = kVolumes[pick(5)];
  p.prefs["MusicVolume"] = kVolumes[pick(5)];
  return p;
}

void Summary(const soak::Soak& s, const char* what, double wall) {
  std::string scenes, panels;
  for (auto& [name, frames] : s.sceneFrames()) scenes += " " + name + " " + std::to_string((frames + 30) / 60) + "s";
  for (auto& [name, frames] : s.panelFrames()) panels += " " + name + " " + std::to_string((frames + 30) / 60) + "s";
  std::printf("  %s: %ld probes, %ld reopenings, %.1f s of wall time\n  scenes:%s\n  panels:%s\n", what, s.probes(),
              s.restarts(), wall, scenes.c_str(), panels.empty() ? " none" : panels.c_str());
}

double Since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Once the story scene has set itself up, its line counter goes to two lines before its section's
// last, as automation's story tests do.
std::string SkipToEnd(eng::App& app, eng::ScriptRunner& runner) {
  for (const char* name : {"Story1Controller", "Story2Controller", "Story3Controller"}) {
    std::string c = name, error, message;
    if (!app.world().FindUniqueComponent(c)) continue;
    for (int i = 0; i < 180 && runner.Evaluate(c + ".bLoadEnd", error).value_or("") != "true"; ++i)
      app.RunFrame(1.0f / 60);
    int end = 0;
    if (!eng::ParseInt(runner.Evaluate(c + ".iEndIndex", error).value_or(""), end))
      return "no line counter in " + c + ": " + error;
    if (!runner.RunCommand("set " + c + ".iCurrentIndex " + std::to_string(std::max(0, end - 2)), message))
      return message;
    return "";
  }
  return "";
}

int RunSeed(std::uint64_t seed, const Options& o) {
  auto t0 = std::chrono::steady_clock::now();
  std::string name = "seed-" + std::to_string(seed);
  fs::path dir = fs::path(o.out) / name;
  std::string record = (fs::path(o.out) / (name + ".vdr")).string();
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir / "data", ec);
  Player player = PlayerFor(seed);
  eng::ReplayStart start;
  start.prefs = player.prefs;
  std::string error;
  if (!eng::StoreReplaySettings(start, (dir / "data").string(), error)) {
    std::printf("soak: %s: %s\n", name.c_str(), error.c_str());
    return 1;
  }
  eng::AppOptions opt;
  opt.headless = true;
  opt.seeded = true;
  opt.seed = seed;
  opt.screenW = player.width;
  opt.screenH = player.height;
  opt.safeArea = player.safe;
  opt.language = player.language;
  opt.dataDir = (dir / "data").string();
  opt.assetDir = o.assets;
  opt.record = record;
  // Named before the run: a crash leaves this line and the recording behind.
  std::printf("soak: %s (%s): %g s of game time, recording to %s\n", name.c_str(), player.Describe().c_str(), o.seconds,
              record.c_str());
  std::fflush(stdout);
  std::string fault;
  {
    eng::App app(opt, game::Hooks());
    if (!app.Init()) {
      std::printf("soak: %s: the game did not start\n", name.c_str());
      return 1;
    }
    if (!player.scene.empty()) {
      // Through automation's commands, which the recording keeps.
      eng::ScriptRunner runner(app);
      std::string message;
      if (!runner.RunCommand("set Singleton.iStage " + std::to_string(player.stage), message) ||
          !runner.RunCommand("load " + player.scene, message))
        fault = "cannot start in " + player.scene + ": " + message;
      if (fault.empty() && player.nearEnd) fault = SkipToEnd(app, runner);
    }
    soak::Soak s(app, seed);
    if (fault.empty()) fault = s.Run(static_cast<long>(o.seconds * 60));
    app.FinishRun();
    if (fault.empty()) fault = s.CheckSettingsNow();
    Summary(s, name.c_str(), Since(t0));
  }
  // The recording must bring the game to the same end: else a fault it keeps would not replay.
  if (fault.empty() && o.checkReplay) {
    bool sameBuild = false;
    fault = soak::ReplayWithChecks(record, o.assets, (dir / "replay").string(), sameBuild);
    if (!fault.empty()) fault = "replaying the recording: " + fault;
  }
  if (!fault.empty()) {
    std::printf(
        "soak: %s: FAULT: %s\n  replay it: valdorra --replay %s\n  keep it:   cp %s tests/soak/replays/NAME.vdr "
        "(CTest replays every file there)\n",
        name.c_str(), fault.c_str(), record.c_str(), record.c_str());
    return 1;
  }
  if (!o.keep) {
    fs::remove(record, ec);
    fs::remove_all(dir, ec);
  }
  std::printf("soak: %s: ok\n", name.c_str());
  return 0;
}

int ReplayFile(const std::string& file, const Options& o) {
  auto t0 = std::chrono::steady_clock::now();
  std::printf("soak: replaying %s\n", file.c_str());
  std::fflush(stdout);
  fs::path dir = fs::path(o.out) / ("replay-" + fs::path(file).stem().string());
  bool sameBuild = false;
  std::string fault = soak::ReplayWithChecks(file, o.assets, dir.string(), sameBuild, [&](const soak::Soak& s) {
    Summary(s, fs::path(file).filename().c_str(), Since(t0));
  });
  if (!fault.empty()) {
    std::printf("soak: %s: FAULT: %s\n", file.c_str(), fault.c_str());
    return 1;
  }
  std::printf("soak: %s: ok%s\n", file.c_str(), sameBuild ? "" : " (recorded by another build)");
  return 0;
}

bool ParseSeeds(const std::string& s, std::vector<std::uint64_t>& out) {
  std::size_t dash = s.find('-');
  std::uint64_t a = 0, b = 0;
  auto whole = [](const std::string& t, std::uint64_t& v) {
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 18) return false;
    v = std::stoull(t);
    return true;
  };
  if (dash == std::string::npos) {
    if (!whole(s, a)) return false;
    out.push_back(a);
    return true;
  }
  if (!whole(s.substr(0, dash), a) || !whole(s.substr(dash + 1), b) || b < a || b - a > 1000000) return false;
  for (std::uint64_t k = a; k <= b; ++k) out.push_back(k);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  bool replaying = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if ((a == "--seeds" || a == "--seed") && (v = value()) && ParseSeeds(v, o.seeds)) continue;
    if ((a == "--seconds" || a == "--minutes") && (v = value())) {
      char* end = nullptr;
      double n = std::strtod(v, &end);
      if (*v && !*end && n > 0 && n < 1e6) {
        o.seconds = a == "--minutes" ? n * 60 : n;
        continue;
      }
    }
    if (a == "--out" && (v = value()) && *v) {
      o.out = v;
      continue;
    }
    if (a == "--assets" && (v = value()) && *v) {
      o.assets = v;
      continue;
    }
    if (a == "--keep") {
      o.keep = true;
      continue;
    }
    if (a == "--check-replay") {
      o.checkReplay = true;
      continue;
    }
    if (a == "--replay") {
      replaying = true;
      continue;
    }
    if (replaying && !a.empty() && a[0] != '-') {
      o.replays.push_back(a);
      continue;
    }
    std::fprintf(stderr,
                 "usage: valdorra_soak [--seeds FIRST-LAST | --seed N]... [--seconds S | --minutes M] [--out DIR]\n"
                 "                     [--assets DIR] [--keep] [--check-replay]\n"
                 "       valdorra_soak --replay FILE... [--out DIR] [--assets DIR]\n");
    return 2;
  }
  if (o.seeds.empty() && !replaying) o.seeds.push_back(1);
  int failed = 0;
  for (const std::string& f : o.replays) failed += ReplayFile(f, o);
  for (std::uint64_t seed : o.seeds) failed += RunSeed(seed, o);
  if (failed) std::printf("soak: %d of %zu failed\n", failed, o.replays.size() + o.seeds.size());
  return failed ? 1 : 0;
}

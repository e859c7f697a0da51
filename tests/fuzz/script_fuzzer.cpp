// Fuzzes the automation script runner (engine/automation) on the real game, headless: any script
// must end with exit code 0, 1 or 2 and a message, never crash or hang. Each input starts the game
// afresh in 01.Intro with an empty settings folder, so a crash found replays from its input alone.
//
// Scripts are kept short in game time, which is what a run costs: at most 48 lines, and frames,
// waits and timeouts that add up to 10 seconds of game time (a wait-scene, wait-until or
// repeat-until must name its timeout; a loop runs at most its timeout and one more pass, so its
// timeout plus its lines bound it). `screenshot` writes files where the script says, and `include`
// reads them, so both are left out.
//
// The built assets: $VALDORRA_FUZZ_ASSETS, else those of the normal build next to this one.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "automation/script_runner.h"
#include "fuzz_game.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLines = 48;
constexpr double kMaxGameSeconds = 10;

eng::App* app = nullptr;  // fuzz::StartGame's
fs::path dataDir;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// Game seconds the line may run, or a negative number when the script is not one to run.
double Cost(const std::vector<std::string>& w) {
  if (w.empty() || w[0][0] == '#') return 0;
  const std::string& c = w[0];
  auto number = [&](std::size_t i) {
    if (i >= w.size()) return -1.0;
    char* end = nullptr;
    double v = std::strtod(w[i].c_str(), &end);
    // Anything the runner would not read as a number is its usage error: it runs no frames.
    if (end == w[i].c_str() || *end != 0 || !std::isfinite(v)) return 0.0;
    return std::fabs(v);
  };
  if (c == "screenshot" || c == "include") return -1;
  if (c == "if" || c == "else" || c == "end") return 0;
  if (c == "repeat-until") return w.size() < 4 ? -1 : number(3);
  if (c == "frames") return number(1) / 60;
  if (c == "wait") return number(1);
  if (c == "wait-scene") return w.size() < 3 ? -1 : number(2);
  if (c == "wait-until") return w.size() < 4 ? -1 : number(3);
  if (c == "restart") return 0.5;
  return 1.0 / 60;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dataDir = fuzz::ScratchFolder("valdorra-script-fuzz");
  eng::AppOptions o;
  o.assetDir = fuzz::BuiltAssets();
  o.dataDir = dataDir.string();
  o.seeded = true;
  app = fuzz::StartGame("script_fuzzer", o, dataDir).get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string script(reinterpret_cast<const char*>(data), size);
  if (script.find('\0') != std::string::npos) return -1;
  std::istringstream lines(script);
  int count = 0;
  double seconds = 0;
  for (std::string line; std::getline(lines, line);) {
    double cost = Cost(Words(line));
    if (cost < 0 || ++count > kMaxLines || (seconds += cost) > kMaxGameSeconds) return -1;
  }

  std::error_code ec;
  fs::remove_all(dataDir, ec);
  // Nothing of the input before carries over either: keys held, the focus lost.
  app->input() = eng::Input();
  app->device().ClearQuitRequest();
  if (!app->Boot()) std::abort();
  eng::ScriptRunner runner(*app);
  std::istringstream in(script);
  int code = runner.Run(in, "fuzz");
  if (code < 0 || code > 2) std::abort();
  return 0;
}

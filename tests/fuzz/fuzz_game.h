// The start-up the fuzzers of the real game share: the built assets they run on, a scratch folder of
// their own, and the game started headless once for the whole run (freed, and its folder removed,
// when the fuzzer exits).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "game.h"

namespace fuzz {

// $VALDORRA_FUZZ_ASSETS, else the built assets of the normal build next to the fuzz build.
inline std::string BuiltAssets() {
  const char* env = std::getenv("VALDORRA_FUZZ_ASSETS");
  return env && *env ? env : VALDORRA_FUZZ_DEFAULT_ASSETS;
}

// A folder for this run, in memory where the system has one: `name`-PID.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / (name + "-" + std::to_string(::getpid()));
}

// The game, headless, on `o`'s assets and settings folder; `who` names the fuzzer in the message when
// it does not start (which ends the run: every input would fail alike).
inline std::unique_ptr<eng::App>& StartGame(const char* who, eng::AppOptions o, std::filesystem::path scratch) {
  static std::unique_ptr<eng::App> app;
  static std::filesystem::path folder;
  o.headless = true;
  folder = std::move(scratch);
  app = std::make_unique<eng::App>(o, game::Hooks());
  if (!app->Init()) {
    std::fprintf(stderr, "%s: the game does not start with the assets in '%s' (VALDORRA_FUZZ_ASSETS)\n", who,
                 o.assetDir.c_str());
    std::exit(1);
  }
  std::atexit([] {
    app.reset();
    std::error_code e;
    std::filesystem::remove_all(folder, e);
  });
  return app;
}

}  // namespace fuzz

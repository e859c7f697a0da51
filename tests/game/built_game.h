// The real game for the game tests: headless, on the built assets, with a settings folder of its own
// that is removed with it. The options a test sets (language, screen, safe area) are kept.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/app.h"
#include "game.h"

namespace gt {

// A settings folder for this test process: NAME-PID under the system's temporary folder.
inline std::filesystem::path DataDir(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

// The game started in `dataDir`; null when it does not start.
inline std::unique_ptr<eng::App> StartBuiltGame(eng::AppOptions o, const std::filesystem::path& dataDir) {
  o.headless = true;
  o.assetDir = VALDORRA_TEST_ASSETS;
  o.dataDir = dataDir.string();
  std::filesystem::create_directories(dataDir);
  auto app = std::make_unique<eng::App>(o, game::Hooks());
  if (!app->Init()) app.reset();
  return app;
}

inline void EndBuiltGame(std::unique_ptr<eng::App>& app, const std::filesystem::path& dataDir) {
  app.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

}  // namespace gt

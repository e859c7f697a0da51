// Valdorra: starts the game in a window, or headless for automation (see docs/automation.md).
#include <cstdio>

#include "app/app.h"
#include "automation/replay.h"
#include "automation/script_runner.h"
#include "game.h"
#include "menus/share_sheet.h"

int main(int argc, char** argv) {
  eng::AppOptions options;
  std::string error;
  // Bad options end the process with status 2 before any App exists; a failed Init below ends it
  // with 1.
  if (!eng::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // The replay test comes first, so with both options set the script branch is never reached.
  if (!options.replay.empty()) return eng::RunReplay(options, game::Hooks());
  eng::App app(options, game::Hooks());
  if (!app.Init()) return 1;
#ifdef __ANDROID__
  app.device().SetShareSheet(game::MakeAndroidShareSheet());
#endif
  if (!options.script.empty()) {
    eng::ScriptRunner runner(app);
    // The result is held because FinishRun has to follow the run and precede the return.
    int code = runner.RunFile(options.script);
    app.FinishRun();
    return code;
  }
  int code = app.Run();
  app.FinishRun();
  return code;
}

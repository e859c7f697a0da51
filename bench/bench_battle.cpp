// The battle's figures: a whole fight played headless by the automation tests' winning player (how
// many times faster than real time the game runs it, which is what keeps the battle tests quick), and
// the cost of a busy battle frame drawn as the window draws it: the last battle's finishing move with
// its strikes, afterimages, sparks, draining bars and rising rocks.
#include "bench_battle.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/app.h"
#include "automation/script_runner.h"
#include "battle/game_controller.h"
#include "game.h"
#include "scene/world.h"
#include "state/singleton.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

}  // namespace

int BenchBattles() {
  struct Fight {
    const char* scene;
    int stage;
  };
  for (Fight f : {Fight{"01.Act1", 11}, Fight{"12.Act14", 141}}) {
    eng::AppOptions o;
    o.headless = true;
    o.screenW = 1080;
    o.screenH = 1920;
    eng::App app(o, game::Hooks());
    if (!app.Init()) return 1;
    eng::ScriptRunner runner(app);
    std::ostringstream script;
    script << "wait-scene 02.Menu 5\n"
           << "invoke Singleton.SetMode 1\nset Singleton.bFirstGame false\n"
           << "set Singleton.iStage " << f.stage << "\nload " << f.scene << "\n";
    std::istringstream setUp(script.str());
    if (runner.Run(setUp, "bench") != 0) return 1;
    const long before = runner.framesRun();
    std::istringstream play("include " VALDORRA_PLAYER_SCRIPT "\n");
    auto t0 = Clock::now();
    if (runner.Run(play, "bench") != 0) return 1;
    double wall = Seconds(t0, Clock::now());
    double game = static_cast<double>(runner.framesRun() - before) / 60.0;
    std::printf("  battle %s won headless by the test player: %.0f s of play in %.2f s (%.0f × real time)\n", f.scene,
                game, wall, game / wall);
  }

  // A busy frame as the window draws it, at a phone's resolution.
  eng::AppOptions o;
  o.headless = true;
  o.realTime = true;  // draws every changed frame (offscreen), as a window does
  o.screenW = 1080;
  o.screenH = 1920;
  eng::App app(o, game::Hooks());
  if (!app.Init()) return 1;
  for (int i = 0; i < 3; ++i) app.RunFrame(1.0f / 60);
  game::Singleton::instance->iStage = 141;
  game::Singleton::instance->bFirstGame = false;
  app.world().LoadSceneNow("12.Act14");
  app.Screenshot("/dev/null");
  for (int i = 0; i < 150; ++i) app.RunFrame(1.0f / 60);
  auto* gc = static_cast<game::GameController*>(app.world().FindUniqueComponent("GameController"));
  if (!gc) return 1;
  gc->bRage = true;
  gc->iRage = 100;
  gc->StartSequence(&game::GameController::SkillPrincess);
  const int frames = 120;  // the strikes
  auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) app.RunFrame(1.0f / 60);
  double s = Seconds(t0, Clock::now());
  std::printf("  busy battle frame (finishing move, rocks), drawn at 1080x1920: %.3f ms a frame (%ld drawn)\n",
              s / frames * 1000, app.framesDrawn());
  return 0;
}

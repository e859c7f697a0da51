// Valdorra in the browser: game/main.cpp's start-up, with the frame loop handed to the page
// (App::Run returns at once on the web and the browser calls each frame) and, instead of the
// --script mode, which would block the page, a probe the page and the web test read the game with:
//
//   Module.ccall('valdorra_eval', 'string', ['string'], ['scene'])    the same expressions as
//                                                                    automation's print (docs/automation.md)
//   Module.ccall('valdorra_locate', 'string', ['string'], ['Canvas/Part1'])
//                                                                    where a player would touch an object:
//                                                                    "X,Y" in CSS pixels of the canvas, or
//                                                                    "error: ..." when no player could
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/app.h"
#include "automation/script_runner.h"
#include "game.h"
#include "scene/graphic.h"
#include "ui/event_system.h"

namespace {

eng::App* app = nullptr;
std::unique_ptr<eng::ScriptRunner> probe;
std::string answer;  // what the last probe returned; the page copies it before asking again

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* valdorra_eval(const char* expr) {
  if (!probe) return "error: the game has not started";
  std::string error;
  auto value = probe->Evaluate(expr, error);
  answer = value ? *value : "error: " + error;
  return answer.c_str();
}

// The page went to the background (or is being closed): what is unsaved is saved now, as a phone's
// app does when it leaves the screen.
EMSCRIPTEN_KEEPALIVE void valdorra_background() {
  if (app) app->prefs().SaveIfChanged();
}

EMSCRIPTEN_KEEPALIVE const char* valdorra_locate(const char* path) {
  if (!app) return "error: the game has not started";
  eng::Object* target = app->world().FindPath(path);
  if (!target) return "error: no object at that path";
  if (!target->activeInHierarchy()) return "error: it is not shown";
  eng::Rect r = eng::WorldRect(*target);
  if (r.w <= 0 || r.h <= 0) return "error: it has no size on screen";
  // Only where the object itself would take the touch, as automation's click insists.
  eng::Hit hit = eng::HitTest(app->world(), {r.cx, r.cy});
  bool inside = false;
  for (eng::Object* o = hit.object; o; o = o->parent()) inside = inside || o == target;
  if (!inside) return "error: something else would take the touch";
  eng::Vec2 px = app->viewport().CanvasToScreen({r.cx, r.cy});
  // The drawing is in device pixels; the page places touches in CSS pixels.
  double ratio = emscripten_get_device_pixel_ratio();
  char text[64];
  std::snprintf(text, sizeof text, "%.1f,%.1f", px.x / ratio, px.y / ratio);
  answer = text;
  return answer.c_str();
}
}

int main(int argc, char** argv) {
  eng::AppOptions options;
  std::string error;
  if (!eng::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // The App lives for the page's lifetime: main returns into the browser's loop.
  static eng::App game(options, game::Hooks());
  if (!game.Init()) return 1;
  app = &game;
  probe = std::make_unique<eng::ScriptRunner>(game);
  return game.Run();
}

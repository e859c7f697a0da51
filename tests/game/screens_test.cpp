// Every scene of the game on a tall phone: its backdrop reaches the screen's edges (no black bars),
// and so does every panel's, while the canvas itself stays inside the safe area.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "built_game.h"
#include "game.h"
#include "render/viewport.h"
#include "scene/graphic.h"
#include "ui/image.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(std::string(VALDORRA_TEST_ASSETS) + "/Scenes", ec))
    if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool Covers(const eng::Rect& r, const eng::Rect& area) {
  return r.cx - std::abs(r.w) / 2 <= area.cx - area.w / 2 + 0.01f &&
         r.cx + std::abs(r.w) / 2 >= area.cx + area.w / 2 - 0.01f &&
         r.cy - std::abs(r.h) / 2 <= area.cy - area.h / 2 + 0.01f &&
         r.cy + std::abs(r.h) / 2 >= area.cy + area.h / 2 - 0.01f;
}

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::AppOptions o;
    o.screenW = 1080;
    o.screenH = 2340;
    o.safeArea = {140, 100, 0, 0};
    app = gt::StartBuiltGame(o, dir);
    ASSERT_NE(app, nullptr);
  }
  void TearDown() override { gt::EndBuiltGame(app, dir); }
  fs::path dir = gt::DataDir("valdorra-screens");
  std::unique_ptr<eng::App> app;
};

TEST_F(ScreensTest, EveryScenesBackdropAndEveryPanelsBleedToTheScreensEdges) {
  std::vector<std::string> scenes = SceneNames();
  ASSERT_GT(scenes.size(), 30u) << "built scenes in " << VALDORRA_TEST_ASSETS;
  const eng::Rect screen = app->viewport().ScreenInCanvas();
  for (const std::string& name : scenes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(app->world().LoadSceneNow(name));
    // Every picture drawn on the whole canvas is a backdrop, and bleeds (shown or not yet).
    int backdrops = 0;
    std::function<void(eng::Object*)> walk = [&](eng::Object* o) {
      if (auto* img = o->Get<eng::Image>()) {
        eng::Vec2 size = o->size().x > 0 && o->size().y > 0 ? o->size()
                         : img->sprite                      ? eng::Vec2{img->sprite->width, img->sprite->height}
                                                            : eng::Vec2{};
        if (size.x >= 720 && size.y >= 1280) {
          ++backdrops;
          EXPECT_TRUE(img->bleed) << o->Path() << " covers the canvas but not the screen";
          EXPECT_TRUE(Covers(eng::WorldRect(*o), screen)) << o->Path() << " leaves part of the screen untouchable";
        }
      }
      for (auto& k : o->children()) walk(k.get());
    };
    walk(&app->world().sceneRoot());
    EXPECT_GT(backdrops, 0);
    // Once the scene has started, the backmost picture drawn fills the screen.
    for (int f = 0; f < 150; ++f) app->RunFrame(1.0f / 60);
    std::vector<eng::DrawCommand> list = eng::BuildDrawList(app->world());
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(Covers({list[0].cx, list[0].cy, list[0].w, list[0].h}, screen)) << "black bars behind the scene";
  }
}

}  // namespace

// Screens of every shape: the canvas fits inside the safe area, backdrops bleed to the screen's edges
// (and take touches there), touches map back through the same viewport, and the application headless
// draws, measures and reads the command line by that one viewport.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "harness.h"
#include "render/renderer.h"
#include "render/viewport.h"
#include "scene/graphic.h"

using eng::Object;
using eng::Rect;
using eng::SafeAreaInsets;
using eng::Vec2;
using eng::Viewport;

namespace {

struct Screen {
  const char* name;
  int w, h;
  SafeAreaInsets safe;
  float scale;          // pixels per unit
  float canvasLeft;     // pixel of the canvas's left edge
  float canvasTop;      // pixel of its top edge
  Rect screenInCanvas;  // the whole screen in canvas units
};

const Screen kScreens[] = {
    {"720x1280", 720, 1280, {}, 1, 0, 0, {0, 0, 720, 1280}},
    // Today's phones: the canvas is as wide as the screen, with bands above and below.
    {"1080x2340", 1080, 2340, {}, 1.5f, 0, 210, {0, 0, 720, 1560}},
    {"1440x3200", 1440, 3200, {}, 2, 0, 320, {0, 0, 720, 1600}},
    // A tablet: as tall as the screen, with bands left and right.
    {"1536x2048", 1536, 2048, {}, 1.6f, 192, 0, {0, 0, 960, 1280}},
    // A notch above and a gesture bar below: the canvas is centred between them, not on the screen.
    {"1080x2340 notched", 1080, 2340, {140, 100, 0, 0}, 1.5f, 0, 230, {0, 20.0f / 1.5f, 720, 1560}},
    // A tablet whose bars leave less height than the canvas needs at full width.
    {"1536x2048 barred", 1536, 2048, {48, 80, 0, 0}, 1.5f, 228, 48, {0, -16.0f / 1.5f, 1536 / 1.5f, 2048 / 1.5f}},
    // Insets that leave no room are ignored rather than shrinking the canvas to nothing.
    {"720x1280 impossible insets", 720, 1280, {700, 700, 0, 0}, 1, 0, 0, {0, 0, 720, 1280}},
};

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.cx, want.cx, 0.01);
  EXPECT_NEAR(got.cy, want.cy, 0.01);
  EXPECT_NEAR(got.w, want.w, 0.01);
  EXPECT_NEAR(got.h, want.h, 0.01);
}

TEST(ViewportTest, TheCanvasFitsTheSafeAreaAndTouchesMapBackToWhereTheyWereDrawn) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Viewport v(s.w, s.h, s.safe);
    EXPECT_FLOAT_EQ(v.scale(), s.scale);
    Vec2 tl = v.CanvasToScreen({-360, 640});
    EXPECT_NEAR(tl.x, s.canvasLeft, 0.01);
    EXPECT_NEAR(tl.y, s.canvasTop, 0.01);
    ExpectRect(v.ScreenInCanvas(), s.screenInCanvas);
    // A touch on a button's pixels comes back as the button's canvas point.
    for (Vec2 p : {Vec2{300, 580}, Vec2{-360, -640}, Vec2{0, 0}, Vec2{-200, 700}}) {
      Vec2 back = v.ScreenToCanvas(v.CanvasToScreen(p));
      EXPECT_NEAR(back.x, p.x, 0.001);
      EXPECT_NEAR(back.y, p.y, 0.001);
    }
  }
}

TEST(ViewportTest, ABleedingPictureCoversTheScreenKeepingItsAspect) {
  struct Case {
    const char* name;
    Rect placed, area, want;
  };
  const Case cases[] = {
      {"a phone: grows to the screen's height", {0, 0, 720, 1280}, {0, 0, 720, 1560}, {0, 0, 877.5f, 1560}},
      {"a tablet: grows to its width", {0, 0, 720, 1280}, {0, 0, 960, 1280}, {0, 0, 960, 1706.6667f}},
      {"the canvas screen: stays", {0, 0, 720, 1280}, {0, 0, 720, 1280}, {0, 0, 720, 1280}},
      {"already larger: never shrinks", {0, 0, 2000, 3000}, {0, 0, 720, 1560}, {0, 0, 2000, 3000}},
      {"off the screen's centre: reaches the far edge",
       {0, 0, 720, 1280},
       {0, -40.0f / 3, 720, 1560},
       {0, 0, 720 * (1560 + 80.0f / 3) / 1280, 1560 + 80.0f / 3}},
      {"mirrored: keeps its sign", {0, 0, -720, 1280}, {0, 0, 720, 1560}, {0, 0, -877.5f, 1560}},
      {"no size: nothing to grow", {5, 5, 0, 1280}, {0, 0, 720, 1560}, {5, 5, 0, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRect(eng::CoverRect(c.placed, c.area), c.want);
  }
}

class BleedTest : public ::testing::Test {
 protected:
  BleedTest() {
    h.device.SetScreenSize(1080, 2340);
    backdrop = h.Picture("Backdrop", {0, 0}, {720, 1280});
    backdrop->Get<eng::Image>()->bleed = true;
    button = h.Picture("Button", {300, 580}, {100, 100});
  }
  std::vector<eng::DrawCommand> List() { return eng::BuildDrawList(*h.world); }
  vt::Harness h;
  Object* backdrop = nullptr;
  Object* button = nullptr;
};

TEST_F(BleedTest, ABackdropCoversTheWholeScreenWhileOtherPicturesStayWherePlaced) {
  std::vector<eng::DrawCommand> list = List();
  ASSERT_EQ(list.size(), 2u);
  ExpectRect({list[0].cx, list[0].cy, list[0].w, list[0].h}, {0, 0, 877.5f, 1560});
  ExpectRect({list[1].cx, list[1].cy, list[1].w, list[1].h}, {300, 580, 100, 100});
  // A notch moves the canvas down; the backdrop still reaches the screen's top.
  h.device.SetSafeArea({140, 100, 0, 0});
  Rect screen = eng::ViewportFor(h.device).ScreenInCanvas();
  eng::DrawCommand d = List()[0];
  EXPECT_GE(d.cy + d.h / 2, screen.cy + screen.h / 2 - 0.01);
  EXPECT_LE(d.cy - d.h / 2, screen.cy - screen.h / 2 + 0.01);
  EXPECT_NEAR(d.w / d.h, 720.0f / 1280, 1e-4);
  // On the canvas's own shape it is drawn exactly where it is placed.
  h.device.SetSafeArea({});
  h.device.SetScreenSize(720, 1280);
  d = List()[0];
  ExpectRect({d.cx, d.cy, d.w, d.h}, {0, 0, 720, 1280});
}

TEST_F(BleedTest, ABackdropTakesTouchesOnAllItCoversAndAButtonAboveItStillClicks) {
  // Above the canvas, in the band a letterbox would have left black.
  eng::Hit hit = eng::HitTest(*h.world, {-300, 760});
  EXPECT_EQ(hit.object, backdrop);
  EXPECT_EQ(eng::HitTest(*h.world, {300, 580}).object, button);
  // A picture that does not bleed takes touches only where it is.
  backdrop->Get<eng::Image>()->bleed = false;
  EXPECT_EQ(eng::HitTest(*h.world, {-300, 760}).object, nullptr);
}

TEST_F(BleedTest, TheSettingIsReadFromSceneFilesAndAMistakeIsReported) {
  h.WriteScene("Menu", R"({"objects": [{"name": "Background",
    "components": [{"type": "Image", "sprite": null, "color": [1, 1, 1, 1], "bleed": true}], "size": [720, 1280]}]})");
  ASSERT_TRUE(h.LoadScene("Menu"));
  EXPECT_TRUE(vt::MustFind(*h.world, "Background")->Get<eng::Image>()->bleed);
  h.WriteScene("Bad", R"({"objects": [{"name": "Background",
    "components": [{"type": "Image", "sprite": null, "bleed": "yes"}]}]})");
  EXPECT_FALSE(h.LoadScene("Bad"));
  ASSERT_FALSE(h.loaderErrors().empty());
  EXPECT_NE(h.loaderErrors().back().find("'bleed' expects true or false"), std::string::npos)
      << h.loaderErrors().back();
}

TEST(RendererTest, DrawsOnlyWhenTheListOrTheViewportChanged) {
  eng::TextLayout text;
  auto r = eng::Renderer::Offscreen(1080, 2340, text);
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->PixelsPerUnit(), 1.5f) << "by default the canvas fits the whole target";
  eng::DrawCommand quad;
  quad.kind = eng::DrawCommand::Kind::Quad;
  quad.w = quad.h = 100;
  quad.color = {1, 0, 0, 1};
  std::vector<eng::DrawCommand> list{quad};
  EXPECT_TRUE(r->Draw(list));
  EXPECT_FALSE(r->Draw(list)) << "a screen at rest draws nothing";
  r->SetViewport(Viewport(1080, 2340, {140, 100, 0, 0}));
  EXPECT_TRUE(r->Draw(list)) << "the safe area changed";
  r->SetViewport(Viewport(1080, 2340, {140, 100, 0, 0}));
  EXPECT_FALSE(r->Draw(list));
  list[0].cx = 1;
  EXPECT_TRUE(r->Draw(list));
  EXPECT_TRUE(r->Draw(list, true)) << "a screenshot forces a drawing";
  EXPECT_EQ(r->frameDraws(), 4);
}

// An opaque picture (a PNG without an alpha channel: backdrops, the result screen) still fades: its
// alpha blends it over what lies behind instead of painting over it.
TEST(RendererTest, AnOpaquePictureFadesOverWhatLiesBehind) {
  vt::TempDir dir;
  const std::string file = dir.str() + "/navy.png";
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(rgb, nullptr);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 0, 0, 200));
  ASSERT_EQ(IMG_SavePNG(rgb, file.c_str()), 0);
  SDL_FreeSurface(rgb);
  eng::Sprite navy;
  navy.file = file;
  navy.width = navy.height = 100;

  eng::TextLayout text;
  auto r = eng::Renderer::Offscreen(150, 150, text);
  ASSERT_NE(r, nullptr);
  eng::DrawCommand white;
  white.kind = eng::DrawCommand::Kind::Quad;
  white.w = white.h = 100;
  white.color = {1, 1, 1, 1};
  eng::DrawCommand half;
  half.kind = eng::DrawCommand::Kind::Sprite;
  half.sprite = &navy;
  half.w = half.h = 100;
  half.color = {1, 1, 1, 0.5f};
  ASSERT_TRUE(r->Draw({white, half}));
  const std::string shot = dir.str() + "/shot.png";
  ASSERT_TRUE(r->Screenshot(shot));
  SDL_Surface* argb = vt::LoadArgb(shot);
  ASSERT_NE(argb, nullptr);
  Uint32 p = vt::PixelAt(argb, 75, 75);
  SDL_FreeSurface(argb);
  const int a = static_cast<int>(p >> 24), red = static_cast<int>((p >> 16) & 0xff), blue = static_cast<int>(p & 0xff);
  EXPECT_EQ(a, 255) << "the target stays opaque";
  EXPECT_NEAR(red, 128, 3) << "half of the white behind shows through";
  EXPECT_NEAR(blue, 228, 3);
}

// A mirrored gauge fills from its own left, which is the screen's right: the enemy's bars drain toward
// the middle of the screen as the princess's do.
TEST(RendererTest, AMirroredPictureFillsFromItsOwnSide) {
  vt::TempDir dir;
  eng::TextLayout text;
  auto r = eng::Renderer::Offscreen(1080, 1920, text);
  ASSERT_NE(r, nullptr);
  auto redAt = [&](const eng::DrawCommand& d, int x) {
    const std::string shot = dir.str() + "/fill.png";
    EXPECT_TRUE(r->Draw({d}, true));
    EXPECT_TRUE(r->Screenshot(shot));
    SDL_Surface* argb = vt::LoadArgb(shot);
    if (!argb) return false;
    Uint32 p = vt::PixelAt(argb, x, 960);
    SDL_FreeSurface(argb);
    return ((p >> 16) & 0xff) > 200;
  };
  eng::DrawCommand bar;
  bar.kind = eng::DrawCommand::Kind::Quad;
  bar.w = bar.h = 100;  // 150 pixels across, round the middle of the target (540, 960)
  bar.color = {1, 0, 0, 1};
  bar.fill = 0.5f;
  EXPECT_TRUE(redAt(bar, 480));
  EXPECT_FALSE(redAt(bar, 600));
  bar.w = -100;
  EXPECT_FALSE(redAt(bar, 480));
  EXPECT_TRUE(redAt(bar, 600));
}

// The application headless, on a game of one scene: a bleeding backdrop, a corner marker and a
// button at the canvas's top right.
class HeadlessAppTest : public ::testing::Test {
 protected:
  void WriteGame() {
    dir.Write("assets/Scenes/Start.json", R"({"objects": [
      {"name": "Backdrop", "size": [720, 1280],
       "components": [{"type": "Image", "sprite": null, "color": [0, 0.5, 1, 1], "bleed": true}]},
      {"name": "Marker", "pos": [-340, -620], "size": [40, 40],
       "components": [{"type": "Image", "sprite": null, "color": [1, 0, 0, 1]}]},
      {"name": "Label", "size": [400, 60], "components": [{"type": "Text", "text": "Ready?"}]}
    ]})");
  }
  std::unique_ptr<eng::App> Start(const std::vector<std::string>& args) {
    WriteGame();
    std::vector<std::string> all = {"valdorra",   "--headless",       "--assets", dir.str() + "/assets",
                                    "--data-dir", dir.str() + "/data"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    eng::AppOptions o;
    std::string error;
    EXPECT_TRUE(eng::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
    eng::GameHooks hooks;
    hooks.firstScene = "Start";
    auto app = std::make_unique<eng::App>(o, hooks);
    EXPECT_TRUE(app->Init());
    return app;
  }
  // The colour of a screenshot's pixel, as 0xRRGGBB.
  static unsigned PixelAt(SDL_Surface* s, int x, int y) { return vt::PixelAt(s, x, y) & 0xffffff; }
  vt::TempDir dir;
};

TEST_F(HeadlessAppTest, TheSafeAreaOnTheCommandLinePlacesTheCanvasAndTheBackdropFillsTheScreen) {
  auto app = Start({"--screen", "1080x2340", "--safe-area", "140,100,0,0"});
  ASSERT_TRUE(app);
  EXPECT_EQ(app->device().safeArea(), (SafeAreaInsets{140, 100, 0, 0}));
  Viewport v = app->viewport();
  EXPECT_EQ(v, Viewport(1080, 2340, {140, 100, 0, 0}));
  // Headless, texts are measured at the scale they will be drawn at, from the first scene on.
  EXPECT_FLOAT_EQ(app->text().pixelsPerUnit(), v.scale());
  app->RunFrame(1.0f / 60);
  std::string png = dir.str() + "/shot.png";
  ASSERT_TRUE(app->Screenshot(png));
  EXPECT_EQ(app->renderer()->viewport(), v) << "the screenshot is drawn through the same viewport";
  SDL_Surface* shot = vt::LoadArgb(png);
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, 1080);
  ASSERT_EQ(shot->h, 2340);
  const unsigned backdrop = 0x0080ff, red = 0xff0000;
  // No black bars: every corner and edge of the screen shows the backdrop.
  for (auto [x, y] : {std::pair{0, 0}, {1079, 0}, {0, 2339}, {1079, 2339}, {540, 5}, {540, 2335}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(PixelAt(shot, x, y) & 0xf0f0f0, backdrop & 0xf0f0f0);
  }
  // The marker at the canvas's bottom-left corner sits above the gesture bar, where the viewport says.
  Vec2 marker = v.CanvasToScreen({-340, -620});
  EXPECT_EQ(PixelAt(shot, static_cast<int>(marker.x), static_cast<int>(marker.y)), red);
  EXPECT_LT(marker.y + 30, 2340 - 100);
  EXPECT_NE(PixelAt(shot, static_cast<int>(marker.x), static_cast<int>(marker.y) + 45), red);
  SDL_FreeSurface(shot);
}

TEST_F(HeadlessAppTest, HeadlessTextsAreMeasuredAtTheScreensScale) {
  for (const char* screen : {"720x1280", "1080x2340", "1536x2048"}) {
    SCOPED_TRACE(screen);
    auto app = Start({"--screen", screen});
    ASSERT_TRUE(app);
    EXPECT_FLOAT_EQ(app->text().pixelsPerUnit(), app->viewport().scale());
    EXPECT_FLOAT_EQ(app->viewport().scale(), std::string(screen) == "1536x2048"   ? 1.6f
                                             : std::string(screen) == "1080x2340" ? 1.5f
                                                                                  : 1.0f);
  }
}

TEST(CommandLineTest, TheSafeAreaIsFourPixelCounts) {
  struct Case {
    const char* value;
    bool ok;
    SafeAreaInsets want;
  };
  const Case cases[] = {
      {"140,100,0,0", true, {140, 100, 0, 0}},
      {"0,0,0,0", true, {}},
      {"1,2,3,4", true, {1, 2, 3, 4}},
      {"140,100,0", false, {}},
      {"140,100,0,0,0", false, {}},
      {"-1,0,0,0", false, {}},
      {"a,b,c,d", false, {}},
      {"140,,0,0", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::vector<std::string> all = {"valdorra", "--safe-area", c.value};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    eng::AppOptions o;
    std::string error;
    EXPECT_EQ(eng::ParseOptions(3, argv.data(), o, error), c.ok) << error;
    if (c.ok)
      EXPECT_EQ(o.safeArea, c.want);
    else
      EXPECT_NE(error.find("--safe-area"), std::string::npos) << error;
  }
}

}  // namespace

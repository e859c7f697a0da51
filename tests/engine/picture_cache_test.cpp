// Pictures kept at the size the screen shows them, and the books of the caches that hold them: sizes
// after scaling down, the colours a scaled-down picture keeps at transparent edges, the least recently
// used entries given up first, and a renderer that frees what a scene left and what its budget cannot
// hold. No timings: the bench measures those.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <tuple>

#include "harness.h"
#include "render/renderer.h"

namespace {

using eng::LruBudget;
using eng::PixelSize;

TEST(PrescaleTest, PicturesShrinkToTheScreensScaleAndNeverGrow) {
  struct Case {
    int w, h;
    float screenPpu;
    PixelSize expected;
  } cases[] = {
      {1080, 1920, 1.0f, {720, 1280}},    // a 720 × 1280 window: two thirds
      {1080, 1920, 1.5f, {1080, 1920}},   // a 1080 × 1920 phone: as built
      {1080, 1920, 2.25f, {1080, 1920}},  // a larger screen draws it larger; no pixels are invented
      {780, 690, 0.5f, {260, 230}},
      {151, 3, 1.0f, {101, 2}},  // rounded to the nearest pixel
      {2, 1, 0.1f, {1, 1}},      // never below one pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.screenPpu));
    EXPECT_EQ(eng::PrescaledSize(c.w, c.h, c.screenPpu), c.expected);
  }
}

SDL_Surface* Pixels(int w, int h, std::initializer_list<Uint32> argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* p = static_cast<Uint32*>(s->pixels);
  int i = 0;
  for (Uint32 v : argb) p[(i / w) * (s->pitch / 4) + i % w] = v, ++i;
  return s;
}
Uint32 At(SDL_Surface* s, int x, int y) { return vt::PixelAt(s, x, y); }

TEST(PrescaleTest, ScalingDownAveragesWhatEachPixelCoversAndTransparencyLendsNoColour) {
  // Opaque blue beside a transparent red: the edge is half covered, and still blue, not purple.
  SDL_Surface* edge = Pixels(2, 1, {0xff0000ff, 0x00ff0000});
  SDL_Surface* half = eng::ScaleDown(edge, 1, 1);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(At(half, 0, 0), 0x800000ffu);
  // Three pixels into two: each new one takes one whole pixel and half of the middle one.
  SDL_Surface* row = Pixels(3, 1, {0xffff0000, 0xff00ff00, 0xff0000ff});
  SDL_Surface* two = eng::ScaleDown(row, 2, 1);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(At(two, 0, 0), 0xffaa5500u);
  EXPECT_EQ(At(two, 1, 0), 0xff0055aau);
  // Both directions at once, from another pixel format.
  SDL_Surface* square = Pixels(4, 4, {});
  SDL_FillRect(square, nullptr, 0xff204060);
  SDL_Surface* abgr = SDL_ConvertSurfaceFormat(square, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_Surface* small = eng::ScaleDown(abgr, 2, 2);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->format->format, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(At(small, x, y), 0xff204060u);
  for (SDL_Surface* s : {edge, half, row, two, square, abgr, small}) SDL_FreeSurface(s);
}

TEST(PrescaleTest, APictureWithoutASeeThroughPixelIsDecodedToDrawWithoutBlending) {
  vt::TempDir dir;
  struct Case {
    const char* name;
    Uint32 corner;
    SDL_BlendMode expected;
  } cases[] = {{"opaque", 0xff102030, SDL_BLENDMODE_NONE}, {"one-clear-pixel", 0x00102030, SDL_BLENDMODE_BLEND}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = Pixels(3, 3, {});
    SDL_FillRect(s, nullptr, 0xff405060);
    static_cast<Uint32*>(s->pixels)[0] = c.corner;
    std::string file = dir.str() + "/" + c.name + ".png";
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    for (float ppu : {1.5f, 1.0f}) {  // as built, and scaled down
      eng::Picture decoded = eng::DecodePicture(file, ppu);
      ASSERT_TRUE(decoded);
      SDL_BlendMode mode = SDL_BLENDMODE_MOD;
      SDL_GetSurfaceBlendMode(decoded.pixels, &mode);
      EXPECT_EQ(mode, c.expected);
      eng::FreePicture(decoded);
    }
  }
  EXPECT_FALSE(eng::DecodePicture(dir.str() + "/missing.png", 1));
}

// What of a picture is kept: the box round what shows, a transparent pixel wider where there is
// room; one pixel for one colour all over; the whole when cutting would save little.
TEST(KeepVisibleTest, OnlyWhatShowsIsKept) {
  struct Case {
    const char* name;
    int w, h;
    std::vector<std::pair<int, int>> shown;  // pixels that are not fully transparent
    Uint32 fill;                             // of the rest
    eng::Picture::Area placed;
    int keptW, keptH;
  } cases[] = {
      {"a figure in a wide frame", 20, 10, {{5, 3}, {9, 6}}, 0, {4, 2, 7, 6}, 7, 6},
      {"touching the top left", 20, 10, {{0, 0}, {3, 2}}, 0, {0, 0, 5, 4}, 5, 4},
      {"touching the bottom right", 20, 10, {{19, 9}, {17, 8}}, 0, {16, 7, 4, 3}, 4, 3},
      {"nothing shows", 8, 8, {}, 0, {0, 0, 8, 8}, 1, 1},
      {"one colour all over", 30, 20, {}, 0xff12162c, {0, 0, 30, 20}, 1, 1},
      {"little to cut", 20, 10, {{1, 0}, {18, 9}}, 0, {0, 0, 20, 10}, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = Pixels(c.w, c.h, {});
    SDL_FillRect(s, nullptr, c.fill);
    Uint32 colour = 0xff000001;
    for (auto [x, y] : c.shown) static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = colour++;
    eng::Picture p = eng::KeepVisible(s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p.width, c.w);
    EXPECT_EQ(p.height, c.h);
    EXPECT_EQ(std::tie(p.placed.x, p.placed.y, p.placed.w, p.placed.h),
              std::tie(c.placed.x, c.placed.y, c.placed.w, c.placed.h));
    EXPECT_EQ(p.pixels->w, c.keptW);
    EXPECT_EQ(p.pixels->h, c.keptH);
    if (c.shown.empty()) {
      EXPECT_EQ(At(p.pixels, 0, 0), c.fill);
    }
    // The shown pixels are where they were, counted from the kept box.
    colour = 0xff000001;
    for (auto [x, y] : c.shown) {
      EXPECT_EQ(At(p.pixels, x - p.placed.x, y - p.placed.y), colour++);
    }
    eng::FreePicture(p);
  }
}

// A picture kept without its margins draws as the whole would, in every way a scene shows a picture:
// moved, scaled, mirrored, upside down, part-filled from either side. Pixel for pixel where it is shown
// at its own size; scaled, the renderer may place either one a pixel off, so the colours inside agree
// within a step of the gradient and the outlines within a pixel.
TEST(KeepVisibleTest, ACutPictureDrawsAsTheWholeWould) {
  vt::TempDir dir;
  // A smooth figure inside a transparent frame; its twin has faint corners, so nothing is cut.
  // A picture of one colour (kept as one pixel) has a twin with one pixel a shade off.
  auto write = [&](const std::string& name, bool oneColour, bool twin) {
    SDL_Surface* s = Pixels(90, 60, {});
    SDL_FillRect(s, nullptr, oneColour ? 0xff12162c : 0);
    if (!oneColour)
      for (int y = 12; y < 45; ++y)
        for (int x = 30; x < 72; ++x)
          static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
              0xff000000u | static_cast<Uint32>(x * 3) << 16 | static_cast<Uint32>(y * 5) << 8 | 0x40;
    if (twin && oneColour) static_cast<Uint32*>(s->pixels)[0] = 0xff12162d;
    if (twin && !oneColour)
      for (auto [x, y] : {std::pair{0, 0}, {89, 0}, {0, 59}, {89, 59}})
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = 0x01000000;
    std::string file = dir.str() + "/" + name + ".png";
    EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    return file;
  };
  const eng::Sprite pictures[2][2] = {
      {{"cut", -1, write("cut", false, false), 60, 40}, {"whole", -1, write("whole", false, true), 60, 40}},
      {{"one", -1, write("one", true, false), 60, 40}, {"shaded", -1, write("shaded", true, true), 60, 40}}};
  eng::TextLayout text;
  auto r = eng::Renderer::Offscreen(1080, 1920, text);
  ASSERT_NE(r, nullptr);
  auto shot = [&](eng::DrawCommand d, const eng::Sprite* sprite) {
    d.sprite = sprite;
    const std::string file = dir.str() + "/shot.png";
    EXPECT_TRUE(r->Draw({d}, true));
    EXPECT_TRUE(r->Screenshot(file));
    return vt::LoadArgb(file);
  };
  struct Case {
    const char* name;
    float cx, cy, w, h, fill;
    bool vertical;
    bool ownSize;  // shown at its own pixels: must match exactly
  } cases[] = {
      {"as built", 0, 0, 60, 40, 1, false, true},
      {"moved", -101.3f, 57.6f, 60, 40, 1, false, true},
      {"mirrored", 0, 0, -60, 40, 1, false, true},
      {"upside down", 0, 0, 60, -40, 1, false, true},
      {"scaled up", 0, 0, 150, 100, 1, false, false},
      {"scaled down", 0, 0, 37, 23, 1, false, false},
      {"mirrored and scaled", 0, 0, -96, 64, 1, false, false},
      {"filled to a third", 0, 0, 60, 40, 0.35f, false, false},
      {"mirrored, filled to two thirds", 0, 0, -60, 40, 0.65f, false, false},
      {"filled from the bottom", 0, 0, 60, 40, 0.6f, true, false},
      {"filled only in the margin", 0, 0, 60, 40, 0.2f, false, false},
  };
  for (const auto& [cut, whole] : pictures)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(cut.path) + ", " + c.name);
      const bool framed = cut.path == "cut";
      eng::DrawCommand d;
      d.cx = c.cx, d.cy = c.cy, d.w = c.w, d.h = c.h, d.fill = c.fill, d.fillVertical = c.vertical;
      d.color = {1, 1, 1, 1};
      SDL_Surface* a = shot(d, &cut);
      SDL_Surface* b = shot(d, &whole);
      ASSERT_TRUE(a && b);
      auto shown = [](SDL_Surface* s, int x, int y) {
        return x >= 0 && y >= 0 && x < s->w && y < s->h && (At(s, x, y) & 0xffffff) != 0;
      };
      int worstInside = 0, outlineOnly = 0, shownA = 0, shownB = 0;
      int left = a->w, right = -1, top = a->h, bottom = -1;  // of what the whole shows
      // Every case draws within 300 × 200 pixels of the middle.
      for (int y = a->h / 2 - 200; y < a->h / 2 + 200; ++y)
        for (int x = a->w / 2 - 300; x < a->w / 2 + 300; ++x) {
          const bool inA = shown(a, x, y), inB = shown(b, x, y);
          shownA += inA, shownB += inB;
          if (inB)
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
          if (inA != inB) {
            ++outlineOnly;
            continue;
          }
          // Colours are compared away from the outlines, where filtering blends in the frame (over two
          // pixels and more, scaled up).
          bool interior = true;
          for (int dy = -3; dy <= 3 && interior; ++dy)
            for (int dx = -3; dx <= 3 && interior; ++dx)
              interior = shown(a, x + dx, y + dy) && shown(b, x + dx, y + dy);
          if (!interior) continue;
          const Uint32 pa = At(a, x, y), pb = At(b, x, y);
          for (int shift : {0, 8, 16})
            worstInside = std::max(
                worstInside, std::abs(static_cast<int>((pa >> shift) & 0xff) - static_cast<int>((pb >> shift) & 0xff)));
        }
      if (framed && c.fill <= 0.2f) {
        EXPECT_EQ(shownA + shownB, 0) << "only the transparent margin is filled";
      } else if (c.ownSize) {
        EXPECT_GT(shownB, 0);
        EXPECT_LE(worstInside, 1);
        EXPECT_EQ(outlineOnly, 0);
      } else {
        EXPECT_GT(shownB, 0);
        EXPECT_LE(worstInside, 24) << "a colour a pixel or more away";
        // A pixel off on either side: two rings round the figure at most.
        const int ring = 2 * ((right - left + 1) + (bottom - top + 1));
        EXPECT_LE(outlineOnly, 2 * ring + 8) << shownA << " against " << shownB;
      }
      SDL_FreeSurface(a);
      SDL_FreeSurface(b);
    }
}

TEST(LruBudgetTest, TheLeastRecentlyUsedGoFirstAndWhatIsOnScreenNever) {
  struct Case {
    const char* what;
    std::size_t budget;
    long now;
    std::vector<std::string> excess;
  } cases[] = {
      {"everything fits", 60, 10, {}},
      {"just over: the oldest alone", 50, 10, {"old"}},
      {"far over: oldest first, until the rest fits", 25, 10, {"old", "mid"}},
      {"nothing used at `now` is named, even when the rest cannot fit", 5, 3, {"old", "mid"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LruBudget b(c.budget);
    b.Add("new", 20, 3);
    b.Add("old", 10, 1);
    b.Add("mid", 30, 2);
    EXPECT_EQ(b.used(), 60u);
    EXPECT_EQ(b.Excess(c.now), c.excess);
  }
}

TEST(LruBudgetTest, ReplacingTouchingAndRemovingKeepTheBooksRight) {
  LruBudget b(100);
  b.Add("a", 40, 1);
  b.Add("b", 40, 2);
  b.Add("a", 70, 3);  // decoded again, larger
  EXPECT_EQ(b.used(), 110u);
  EXPECT_EQ(b.size(), 2u);
  EXPECT_EQ(b.Excess(9), std::vector<std::string>{"b"});
  b.Touch("b", 4);
  EXPECT_EQ(b.Excess(9), std::vector<std::string>{"a"});
  b.Touch("missing", 5);
  b.Remove("a");
  b.Remove("a");
  EXPECT_EQ(b.used(), 40u);
  EXPECT_FALSE(b.Contains("a"));
  EXPECT_TRUE(b.Excess(9).empty());
}

// A renderer drawing offscreen at 720 × 1280 (one pixel per canvas unit) from pictures built at 1.5.
class RendererCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b", "c"}) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 150, 300, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(s, nullptr, 0xff336699);
      SDL_Rect stripe{0, 0, 150, 10};  // not one colour all over, which would be kept as one pixel
      SDL_FillRect(s, &stripe, 0xff996633);
      std::filesystem::create_directories(h.dir.path() / "assets/Img");
      std::string file = (h.dir.path() / "assets/Img" / (std::string(name) + ".png")).string();
      ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
      SDL_FreeSurface(s);
      sprites.push_back(h.resources.LoadSprite(std::string("Img/") + name));
      ASSERT_NE(sprites.back(), nullptr);
    }
    renderer = eng::Renderer::Offscreen(720, 1280, h.text);
    ASSERT_NE(renderer, nullptr);
    renderer->SetResources(&h.resources);
    h.resources.SetPictureScale(renderer->PixelsPerUnit());
  }
  // A frame that shows the given pictures at their natural size.
  void Show(std::initializer_list<int> which) {
    std::vector<eng::DrawCommand> list;
    for (int i : which) {
      eng::DrawCommand d;
      d.sprite = sprites[static_cast<std::size_t>(i)];
      d.cx = static_cast<float>(i) * 120 - 120;
      d.w = d.sprite->width;
      d.h = d.sprite->height;
      d.color = {1, 1, 1, 1};
      list.push_back(d);
    }
    renderer->Draw(list, true);
  }
  const std::string& File(int i) { return sprites[static_cast<std::size_t>(i)]->file; }

  vt::Harness h;
  std::vector<const eng::Sprite*> sprites;
  std::unique_ptr<eng::Renderer> renderer;
};

TEST_F(RendererCacheTest, PicturesDecodedAheadBecomeTexturesAtTheSizeShown) {
  h.resources.EnablePictureDecoding(true);
  auto ticket = h.resources.DecodeInBackground({File(0), File(1)});
  EXPECT_FALSE(h.resources.TicketDone(*ticket)) << "done only once the renderer holds them";
  for (int i = 0; i < 1000 && !h.resources.decodingIdle(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(h.resources.decodingIdle());
  EXPECT_EQ(renderer->UploadDecoded(1000), 2);
  EXPECT_TRUE(h.resources.TicketDone(*ticket));
  EXPECT_TRUE(renderer->HoldsPicture(File(0)));
  EXPECT_TRUE(h.resources.IsHeld(File(1)));
  // 150 × 300 pixels built for 100 × 200 units, kept at the window's one pixel per unit.
  EXPECT_EQ(renderer->pictureBytes(), 2u * 100 * 200 * 4);
  // Asked for again, a held picture decodes nothing.
  h.resources.DecodeInBackground({File(0)});
  EXPECT_TRUE(h.resources.decodingIdle());
}

TEST_F(RendererCacheTest, AWindowGrownPastATenthHasItsPicturesDecodedAgainAtTheNewSize) {
  h.resources.EnablePictureDecoding(true);
  auto idle = [&] {
    for (int i = 0; i < 1000 && !h.resources.decodingIdle(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return h.resources.decodingIdle();
  };
  h.resources.DecodeInBackground({File(0)});
  ASSERT_TRUE(idle());
  renderer->UploadDecoded(1000);
  ASSERT_EQ(renderer->pictureBytes(), 100u * 200 * 4);
  // A little larger: the pictures stay as they are.
  renderer->SetViewport(eng::Viewport(760, 1350));
  EXPECT_TRUE(h.resources.decodingIdle());
  // Half as large again: decoded anew at 1.5 pixels a unit, and the copy held meanwhile still draws.
  h.resources.SetPictureScale(1.5f);
  renderer->SetViewport(eng::Viewport(1080, 1920));
  ASSERT_TRUE(idle());
  EXPECT_TRUE(renderer->HoldsPicture(File(0)));
  EXPECT_EQ(renderer->UploadDecoded(1000), 1);
  EXPECT_EQ(renderer->pictureBytes(), 150u * 300 * 4);
  EXPECT_TRUE(h.resources.IsHeld(File(0)));
}

TEST_F(RendererCacheTest, WithDecodingAheadAMissingPictureIsAskedForAndThePictureBeforeItStandsIn) {
  // Picture 2 is another colour: a portrait changing from 0 to 2 at the same place.
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 150, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xffcc2211);
    ASSERT_EQ(IMG_SavePNG(s, File(2).c_str()), 0);
    SDL_FreeSurface(s);
  }
  h.resources.EnablePictureDecoding(true);
  auto centre = [&] {
    std::string shot = (h.dir.path() / "shot.png").string();
    EXPECT_TRUE(renderer->Screenshot(shot));
    SDL_Surface* s = vt::LoadArgb(shot);
    if (!s) return Uint32{0};
    Uint32 p = vt::PixelAt(s, 360, 640) & 0xffffff;
    SDL_FreeSurface(s);
    return p;
  };
  auto show = [&](int i) {
    eng::DrawCommand d;
    d.sprite = sprites[static_cast<std::size_t>(i)];
    d.w = d.sprite->width;
    d.h = d.sprite->height;
    d.color = {1, 1, 1, 1};
    renderer->Draw({d}, true);
  };
  auto idle = [&] {
    for (int i = 0; i < 1000 && !h.resources.decodingIdle(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  show(0);
  EXPECT_FALSE(renderer->HoldsPicture(File(0))) << "nothing is decoded in the frame";
  EXPECT_EQ(centre(), 0x000000u) << "nothing stands in for the first picture";
  idle();
  show(0);
  EXPECT_EQ(centre(), 0x336699u);
  show(2);
  EXPECT_EQ(centre(), 0x336699u) << "the picture drawn there before stands in";
  idle();
  show(2);
  EXPECT_EQ(centre(), 0xcc2211u);
}

TEST_F(RendererCacheTest, APictureDecodedAheadIsGivenUpWhenTheBudgetHasNoRoom) {
  h.resources.EnablePictureDecoding(true);
  renderer->SetPictureBudget(100u * 200 * 4);
  h.resources.DecodeInBackground({File(0)});
  h.resources.DecodeInBackground({File(1)}, false);  // a hidden panel's, behind
  for (int i = 0; i < 1000 && !h.resources.decodingIdle(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  renderer->UploadDecoded(1000);
  EXPECT_TRUE(renderer->HoldsPicture(File(0)));
  EXPECT_FALSE(renderer->HoldsPicture(File(1)));
  EXPECT_FALSE(h.resources.IsHeld(File(1))) << "asked for again when it is drawn";
  EXPECT_EQ(renderer->pictureBytes(), 100u * 200 * 4);
}

TEST_F(RendererCacheTest, LeavingASceneFreesWhatTheNextDoesNotShareAndTheBudgetDropsTheLeastRecentlyDrawn) {
  Show({0, 1, 2});
  ASSERT_EQ(renderer->picturesHeld(), 3u);
  renderer->KeepOnly({File(1)});
  EXPECT_FALSE(renderer->HoldsPicture(File(0)));
  EXPECT_TRUE(renderer->HoldsPicture(File(1)));
  EXPECT_FALSE(h.resources.IsHeld(File(2))) << "the resources must know to decode it again";

  // Room for two: what was drawn in the last second stays past the budget (no decoding the same
  // pictures over and over); once older, the one drawn longest ago goes first.
  renderer->SetPictureBudget(2u * 100 * 200 * 4);
  Show({0, 1, 2});
  EXPECT_EQ(renderer->picturesHeld(), 3u) << "all three are on screen";
  for (long f = 0; f < eng::kRecentFrames; ++f) Show({2});
  EXPECT_EQ(renderer->picturesHeld(), 3u) << "drawn within the last second";
  Show({1, 2});
  Show({2});
  EXPECT_EQ(renderer->picturesHeld(), 2u);
  EXPECT_FALSE(renderer->HoldsPicture(File(0)));
  EXPECT_TRUE(renderer->HoldsPicture(File(1)));
}

}  // namespace

// Resources by path: sprites sized from their PNG headers, sheets in index order, and pictures decoded
// in the background for a scene about to load.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "harness.h"

namespace {

// A small PNG of the given pixel size.
void WritePng(const std::string& file, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
}

TEST(ResourcesTest, SpritesAndSheetEntriesTakeTheirSizeInUnitsFromThePng) {
  vt::TempDir dir;
  WritePng(dir.str() + "/Img/Face.png", 150, 300);
  WritePng(dir.str() + "/Img/Sheet/07.unlocked.png", 30, 15);
  WritePng(dir.str() + "/Img/Sheet/2.locked.png", 3, 3);
  eng::Resources r(dir.str());
  const eng::Sprite* face = r.LoadSprite("Img/Face");
  ASSERT_NE(face, nullptr);
  EXPECT_FLOAT_EQ(face->width, 100);
  EXPECT_FLOAT_EQ(face->height, 200);
  EXPECT_EQ(r.LoadSprite("Img/Face"), face);
  EXPECT_EQ(r.LoadSprite("Img/Missing"), nullptr);
  eng::SpriteSet sheet = r.LoadSpriteSheet("Img/Sheet");
  ASSERT_EQ(sheet.sprites.size(), 8u);
  EXPECT_EQ(sheet.At(2)->Name(), "Img/Sheet#2");
  EXPECT_EQ(sheet.At(7)->Name(), "Img/Sheet#7");
  EXPECT_EQ(sheet.At(3), nullptr);  // a gap is an empty entry
  EXPECT_EQ(sheet.At(99), nullptr);
  EXPECT_EQ(r.LoadSprite("Img/Sheet#7"), sheet.At(7));
}

TEST(ResourcesTest, PicturesDecodedInTheBackgroundAreHandedOverOnce) {
  vt::TempDir dir;
  WritePng(dir.str() + "/a.png", 40, 20);
  eng::Resources r(dir.str());
  // Off by default: nothing is decoded and nothing waits.
  r.DecodeInBackground({dir.str() + "/a.png"});
  EXPECT_TRUE(r.decodingIdle());
  EXPECT_FALSE(r.TakeDecoded(dir.str() + "/a.png"));

  r.EnablePictureDecoding(true);
  r.DecodeInBackground({dir.str() + "/a.png", dir.str() + "/missing.png"});
  for (int i = 0; i < 500 && !r.decodingIdle(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(r.decodingIdle());
  eng::Picture s = r.TakeDecoded(dir.str() + "/a.png");
  ASSERT_TRUE(s);
  EXPECT_EQ(s.width, 40);
  eng::FreePicture(s);
  EXPECT_FALSE(r.TakeDecoded(dir.str() + "/a.png"));
  EXPECT_FALSE(r.TakeDecoded(dir.str() + "/missing.png"));
}

// Pictures asked for ahead that the renderer has no room for are given up, not decoded to be thrown
// away; what a scene shows at once is not, and a picture given up decodes again when asked for.
TEST(ResourcesTest, PicturesAskedForAheadCanBeGivenUp) {
  vt::TempDir dir;
  std::vector<std::string> ahead;
  for (int i = 0; i < 12; ++i) {
    ahead.push_back(dir.str() + "/ahead" + std::to_string(i) + ".png");
    WritePng(ahead.back(), 900, 900);
  }
  const std::string now = dir.str() + "/now.png";
  WritePng(now, 40, 20);
  eng::Resources r(dir.str());
  r.EnablePictureDecoding(true);
  r.DecodeInBackground(ahead, false);
  r.DecodeInBackground({now});
  r.GiveUpAhead();
  for (int i = 0; i < 2000 && !r.decodingIdle(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(r.decodingIdle());
  EXPECT_LT(r.picturesDecoded(), 13) << "the pictures asked for ahead were decoded all the same";
  eng::Picture shown = r.TakeDecoded(now);
  EXPECT_TRUE(shown) << "what shows at once is not given up";
  eng::FreePicture(shown);
  for (const std::string& f : ahead) EXPECT_FALSE(r.DecodeFailed(f)) << f;
  r.DecodeInBackground({ahead.back()});
  eng::Picture again = r.TakeDecoded(ahead.back());
  if (!again) again = r.DecodeNow(ahead.back());
  EXPECT_TRUE(again);
  eng::FreePicture(again);
  // Whatever was decoded before the giving up is freed with the resources.
}

}  // namespace

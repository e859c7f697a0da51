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

}  // namespace

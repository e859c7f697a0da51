// Scene switches and the pictures they need: headless, a switch happens at the end of the frame that
// asked for it (no picture is decoded, frames stay exact); with decoding on, the old scene plays on
// until the new scene's pictures are decoded and handed over, and no longer than the bounded wait.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "harness.h"

namespace {

class SceneSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Back", "Face"}) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 60, 32, SDL_PIXELFORMAT_ARGB8888);
      std::filesystem::create_directories(h.dir.path() / "assets/Img");
      ASSERT_EQ(IMG_SavePNG(s, (h.dir.path() / "assets/Img" / (std::string(name) + ".png")).c_str()), 0);
      SDL_FreeSurface(s);
    }
    h.WriteScene("Old", R"({"objects": [{"name": "InOld"}]})");
    // One picture shown, one in a hidden panel's template: both are the scene's.
    h.WriteResource("Prefab/Panel", R"({"object": {"name": "Panel", "shown": false,
        "components": [{"type": "Image", "sprite": "Img/Face"}]}})");
    h.WriteScene("New", R"({"objects": [
        {"name": "Background", "components": [{"type": "Image", "sprite": "Img/Back"}]},
        {"name": "Panel", "template": "Prefab/Panel"}]})");
    ASSERT_TRUE(h.LoadScene("Old"));
  }
  std::string File(const char* name) { return (h.dir.path() / "assets/Img" / (std::string(name) + ".png")).string(); }

  vt::Harness h;
};

TEST_F(SceneSwitchTest, HeadlessASwitchHappensAtTheEndOfTheFrameThatAskedForIt) {
  h.world->LoadScene("New");
  EXPECT_TRUE(h.resources.decodingIdle()) << "headless runs decode nothing ahead";
  h.Frame();
  EXPECT_EQ(h.world->activeSceneName(), "New");
  EXPECT_EQ(h.world->scenePictures(), (std::vector<std::string>{File("Back"), File("Face")}));
  auto load = h.world->LoadSceneAsync("Old");
  EXPECT_FALSE(load->isDone) << "a background load lets the old scene draw once more";
  h.Frame();
  EXPECT_TRUE(load->isDone);
}

TEST_F(SceneSwitchTest, TheOldScenePlaysOnUntilThePicturesShownAtOnceAreHeld) {
  h.resources.EnablePictureDecoding(true);
  long generation = h.world->sceneGeneration();
  h.world->LoadScene("New");
  h.world->LoadScene("New");  // a second tap while it loads changes nothing
  int frames = 0;
  bool held = false, heldAtSwitch = false;
  bool panelAhead = false;
  while (frames < 600 && h.world->activeSceneName() == "Old") {
    h.Frame();
    ++frames;
    heldAtSwitch = held;
    if (held) {
      EXPECT_EQ(h.world->activeSceneName(), "New") << "its pictures were held before this frame";
    }
    // Decoding runs on its own time; the frames wait for it, as a window's frames would.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // What the window's renderer does every frame: takes the decoded pictures and holds them.
    std::string file;
    bool ahead = false;
    while (eng::Picture s = h.resources.TakeAnyDecoded(file, &ahead)) {
      eng::FreePicture(s);
      h.resources.SetHeld(file, true);
      if (file == File("Face")) panelAhead = ahead;
      EXPECT_EQ(ahead, file == File("Face")) << file;
    }
    held = h.resources.IsHeld(File("Back"));
  }
  ASSERT_EQ(h.world->activeSceneName(), "New");
  EXPECT_EQ(h.world->sceneGeneration(), generation + 1);
  EXPECT_TRUE(heldAtSwitch || frames == eng::kSceneSwitchMaxWaitFrames) << "switched before its pictures were ready";
  EXPECT_LE(frames, eng::kSceneSwitchMaxWaitFrames);
  // The hidden panel's picture is decoded too, behind the background and not waited for.
  for (int i = 0; i < 500 && !h.resources.decodingIdle(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::string file;
  bool ahead = false;
  while (eng::Picture s = h.resources.TakeAnyDecoded(file, &ahead)) {
    eng::FreePicture(s);
    if (file == File("Face")) panelAhead = ahead;
  }
  EXPECT_TRUE(panelAhead) << "a hidden panel's picture is decoded ahead, before it first opens";
  EXPECT_EQ(h.world->scenePictures(), (std::vector<std::string>{File("Back"), File("Face")}));
}

TEST_F(SceneSwitchTest, ASwitchWaitsNoLongerThanItsBound) {
  // Nothing ever hands the pictures over (no renderer): the switch still comes, at the bound.
  h.resources.EnablePictureDecoding(true);
  h.world->LoadScene("New");
  int frames = h.FramesUntil([&] { return h.world->activeSceneName() == "New"; }, 1000);
  EXPECT_EQ(frames, eng::kSceneSwitchMaxWaitFrames);
  // A background load is bounded the same way.
  auto load = h.world->LoadSceneAsync("Old");
  frames = h.FramesUntil([&] { return load->isDone; }, 1000);
  EXPECT_LE(frames, eng::kSceneSwitchMaxWaitFrames);
}

TEST_F(SceneSwitchTest, ALoadNamesThePicturesItWouldWaitForWhileTheyDownload) {
  // In the browser a picture not there yet is still downloading, and the load waits for exactly those
  // the scene names: shown, under a hidden panel, or a sheet's entry. Here they are simply missing.
  h.WriteResource("Prefab/GonePanel", R"({"object": {"name": "Panel", "shown": false,
      "components": [{"type": "Image", "sprite": "Img/GoneInPanel"}]}})");
  h.WriteScene("Late", R"({"objects": [
      {"name": "Background", "components": [{"type": "Image", "sprite": "Img/Back"}]},
      {"name": "Gone", "components": [{"type": "Image", "sprite": "Img/Gone"}]},
      {"name": "Again", "components": [{"type": "Image", "sprite": "Img/Gone"}]},
      {"name": "Entry", "components": [{"type": "Image", "sprite": "Img/Sheet#2"}]},
      {"name": "Panel", "template": "Prefab/GonePanel"}]})");
  eng::SceneLoader& loader = h.loader;
  std::vector<std::string> hidden, absent;
  EXPECT_EQ(loader.PictureFiles("Late", h.resources, &hidden, &absent), std::vector<std::string>{File("Back")});
  EXPECT_EQ(absent, (std::vector<std::string>{"Img/Gone", "Img/Sheet#2", "Img/GoneInPanel"}));
  // On a desktop nothing is on its way: the load waits for none of them, and the scene is refused.
  auto load = h.world->LoadSceneAsync("Late");
  h.Frames(2);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(h.world->activeSceneName(), "Old");
}

}  // namespace

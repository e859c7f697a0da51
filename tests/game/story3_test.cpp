// Karen's knife and its animation wait, in the real chapter 13 scene: the wait reads the length in
// seconds of the knife's current animation state once and holds input while that state's normalised
// time is below it (L × L seconds at normal speed); an animation that cannot play to its end (the knife
// hidden under it, no animator bound) must not keep input locked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "anim/animator.h"
#include "built_game.h"
#include "game.h"
#include "state/singleton.h"
#include "story/story3_controller.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;

class KnifeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::AppOptions o;
    o.language = "English";
    app_ = gt::StartBuiltGame(o, dir_);
    ASSERT_NE(app_, nullptr);
    game::Singleton::instance->SetStage(131);
    app_->world().LoadScene("13.Ch13");
    app_->RunFrame(kFrame);
    ASSERT_EQ(app_->world().activeSceneName(), "13.Ch13");
    std::function<void(eng::Object*)> look = [&](eng::Object* object) {
      if (auto* s = object->Get<game::Story3Controller>()) story_ = s;
      for (auto& k : object->children()) look(k.get());
    };
    look(&app_->world().sceneRoot());
    ASSERT_NE(story_, nullptr);
    ASSERT_NE(story_->A_Knife, nullptr);
  }

  void TearDown() override { gt::EndBuiltGame(app_, dir_); }

  // Taps onto line 403, where the knife is thrown; returns the frames until input opens (0: at once,
  // -1: still locked after 10 s).
  int FramesLockedByTheKnife(const std::function<void()>& afterThrow = {}) {
    story_->iCurrentIndex = 402;
    story_->bLoadEnd = true;
    story_->OnClickScreen();
    EXPECT_EQ(story_->iCurrentIndex, 403);
    if (story_->bLoadEnd) return 0;
    EXPECT_TRUE(story_->GO_Knife->activeSelf());
    if (afterThrow) afterThrow();
    for (int frames = 1; frames <= 600; ++frames) {
      app_->RunFrame(kFrame);
      if (story_->bLoadEnd) return frames;
    }
    return -1;
  }

  fs::path dir_ = gt::DataDir("valdorra-knife");
  std::unique_ptr<eng::App> app_;
  game::Story3Controller* story_ = nullptr;
};

TEST_F(KnifeTest, InputWaitsTheStatesLengthSquaredThenTheKnifeIsPutAway) {
  struct Case {
    float length;  // the knife state's length in seconds
    int frames;    // frames of 1/60 s until input opens: length × length seconds
  };
  for (Case c : {Case{1, 60}, Case{2, 240}, Case{0.5f, 15}}) {
    SCOPED_TRACE("a state of " + std::to_string(c.length) + " s");
    story_->A_Knife->clips.front().length = c.length;
    int frames = FramesLockedByTheKnife();
    EXPECT_NEAR(frames, c.frames, 2);
    EXPECT_FLOAT_EQ(story_->fAniTime, c.length);
    EXPECT_FALSE(story_->GO_Knife->activeSelf());
    EXPECT_TRUE(story_->GO_Next->activeSelf());
  }
}

TEST_F(KnifeTest, AKnifeThatCannotPlayToItsEndDoesNotKeepInputLocked) {
  // Its picture's layer hidden under it: the animation stands still for ever.
  eng::Object* layer = story_->GO_Knife->parent();
  int frames = FramesLockedByTheKnife([&] { layer->SetActive(false); });
  EXPECT_GE(frames, 0);
  EXPECT_LE(frames, 2);
  layer->SetActive(true);
  EXPECT_FALSE(story_->GO_Knife->activeSelf());
  // No animator bound: nothing to wait for.
  story_->A_Knife = nullptr;
  EXPECT_EQ(FramesLockedByTheKnife(), 0);
  EXPECT_FALSE(story_->GO_Knife->activeSelf());
}

}  // namespace

// The game's tables and rules that every screen reads: stage codes, tunes, the display-rate flag, the
// language rule and the addresses the game may open.
#include "state/tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/language.h"
#include "state/links.h"
#include "state/singleton.h"

namespace game {
namespace {

// Each row falls in one of three cases: step 1 goes to a battle, a row whose next scene is the
// ending needs an ending number, and the others must name a following stage.
TEST(StageTable, EveryStepLeadsToAStageTheGameKnowsOrToTheEnding) {
  std::set<int> seen;
  for (const StageRow& r : kStages) {
    EXPECT_TRUE(seen.insert(r.stage).second) << "stage " << r.stage << " listed twice";
    // The code is built from its parts: chapter 11 step 2 is 112, and a chapter with step 0, such
    // as 10, is 100.
    EXPECT_EQ(r.stage, r.chapter * 10 + r.step) << "stage " << r.stage;
    if (r.step == 1) {
      EXPECT_FALSE(r.battleScene.empty()) << "a step-1 stage has a battle: " << r.stage;
      // A battle keeps its section's stage code, so the row has no following stage to name.
      EXPECT_EQ(r.nextStage, -1);
      // The battle's victory leads to the same chapter's step 2.
      EXPECT_NE(FindStage(r.stage + 1), nullptr) << r.stage;
    } else if (r.nextScene == kSceneEnd) {
      // Endings count from 0; the story walks expect 0, 1 and 2 after stages 62, 120 and 170.
      EXPECT_GE(r.ending, 0) << r.stage;
    } else {
      const StageRow* next = FindStage(r.nextStage);
      // ASSERT, because the next line dereferences the row; a failure here ends the test and
      // leaves the later rows unchecked.
      ASSERT_NE(next, nullptr) << "stage " << r.stage << " leads to unknown " << r.nextStage;
      EXPECT_EQ(next->storyScene, r.nextScene) << "stage " << r.stage;
    }
  }
}

// Battle numbers run on without gaps, unlike chapters: chapters 10 and 12 have no battle, so stage
// 111 is battle 10 and stage 141 is battle 12. Since n counts in table order, a step-1 row moved
// out of order fails too.
TEST(StageTable, TheTwelveBattlesAreTheStepOneStagesInOrder) {
  int n = 0;
  for (const StageRow& r : kStages)
    if (r.step == 1) {
      ++n;
      EXPECT_EQ(BattleNumber(r.stage), n) << r.stage;
    }
  EXPECT_EQ(n, 12);
  // Zero means no battle, here for a step 2 and a step 0; real battle numbers start at 1.
  EXPECT_EQ(BattleNumber(12), 0);
  EXPECT_EQ(BattleNumber(100), 0);
}

TEST(StageTable, StoryOnlyChaptersRaiseTheFurthestChapterFromTheirOwn) {
  struct Case {
    int stage, raiseFrom;
  };
  // The second number is the furthest chapter from which the stage raises it: 100 raises 10 to 11.
  // The Epilogue, 170, raises nothing, hence -1.
  for (Case c : {Case{0, 0}, Case{100, 10}, Case{120, 12}, Case{150, 15}, Case{160, 16}, Case{170, -1}}) {
    const StageRow* r = FindStage(c.stage);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->raiseFrom, c.raiseFrom) << c.stage;
  }
}

TEST(Tunes, StoryTuneFollowsTheRulesInOrder) {
  struct Case {
    const char* scene;
    int stage;
    const char* tune;
  };
  // The last two rows pair a scene with another chapter's stage to pin the rule order: 05.Ch5
  // plays Story2 at its own stages, yet stage 62 wins there, while 01.Ch1 keeps its tune.
  const Case cases[] = {
      {"01.Intro", 0, "Music/Menu"},
      {"02.Menu", 62, "Music/Menu"},
      {"00.Prologue", 0, "Music/Prologue"},
      {"17.Epilogue", 170, "Music/Epilogue"},
      {"03.End", 62, "Music/End"},
      {"01.Ch1", 12, "Music/Mystery"},
      {"06.Ch6", 61, "Music/Mystery"},
      {"06.Ch6", 62, "Music/Sorrow"},
      {"11.Ch11", 111, "Music/Story"},
      {"11.Ch11", 112, "Music/Sorrow"},
      {"14.Ch14", 142, "Music/Sorrow"},
      {"12.Ch12", 120, "Music/Joy"},
      {"10.Ch10", 100, "Music/Mystery"},
      {"15.Ch15", 150, "Music/Mystery"},
      {"16.Ch16", 160, "Music/Story2"},
      {"13.Ch13", 132, "Music/Story2"},
      {"07.Ch7", 72, "Music/Story"},
      {"08.Ch8", 81, "Music/Story"},
      // A scene rule comes before a stage rule further down, and a stage rule before a later scene rule.
      {"05.Ch5", 62, "Music/Sorrow"},
      {"01.Ch1", 62, "Music/Mystery"},
  };
  for (const Case& c : cases) EXPECT_EQ(StoryTune(c.scene, c.stage), c.tune) << c.scene << " at " << c.stage;
}

TEST(Tunes, BattleTuneByStageRange) {
  struct Case {
    int stage;
    const char* tune;
  };
  // Both sides of each range's edge are tried: 40, 70 and 110 lie between the ranges and get
  // Battle5, as do 140 and 141.
  const Case cases[] = {{11, "Music/Battle1"},  {39, "Music/Battle1"},  {40, "Music/Battle5"},  {41, "Music/Battle2"},
                        {69, "Music/Battle2"},  {70, "Music/Battle5"},  {71, "Music/Battle3"},  {109, "Music/Battle3"},
                        {110, "Music/Battle5"}, {111, "Music/Battle4"}, {139, "Music/Battle4"}, {140, "Music/Battle5"},
                        {141, "Music/Battle5"}, {-5, "Music/Battle1"}};
  for (const Case& c : cases) EXPECT_EQ(BattleTune(c.stage), c.tune) << c.stage;
}

TEST(DisplayRate, SetOnlyForScreensRoundingUpTo067) {
  struct Case {
    int w, h, flag;
  };
  // Width over height is rounded up to two decimals, not to the nearest: 1000x1500 gives 0.667 and
  // so 0.67, but 1000x1490 gives 0.671 and so 0.68, which leaves the flag at 0.
  const Case cases[] = {{640, 960, 1},  {768, 1152, 1},  {720, 1080, 1},  {660, 1000, 0},
                        {600, 1024, 0}, {1080, 1920, 0}, {1536, 2048, 0}, {720, 1280, 0},
                        {0, 0, 0},      {1000, 1490, 0}, {1000, 1500, 1}};
  for (const Case& c : cases) EXPECT_EQ(DisplayRateFor(c.w, c.h), c.flag) << c.w << "x" << c.h;
}

TEST(Language, OnlyKoreanAndJapaneseHaveTheirOwnTexts) {
  EXPECT_EQ(LangOf("Korean"), Lang::Korean);
  EXPECT_EQ(LangOf("Japanese"), Lang::Japanese);
  // Names must match exactly, case included; whatever else comes in, even an empty name, falls
  // back to English.
  for (const char* other : {"English", "French", "Chinese", "Unknown", "", "korean"})
    EXPECT_EQ(LangOf(other), Lang::English) << other;
  constexpr Texts t{"가", "あ", "a"};
  EXPECT_EQ(t.In(Lang::Japanese), "あ");
}

TEST(Links, OnlyStoreAddressFormsAreAccepted) {
  for (const char* ok : {"https://valdorra.example/get", "market://details?id=com.example.valdorra",
                         "onestore://common/product/1", "itms-apps://apps.apple.com/app/id1"})
    EXPECT_TRUE(IsAcceptedAddress(ok)) << ok;
  // An accepted scheme is not enough: an address is also refused with nothing after the slashes,
  // with a space or line break inside, or without the slashes.
  for (const char* bad : {"http://valdorra.example", "file:///etc/passwd", "javascript:alert(1)", "https://",
                          "https://a.example/x y", "https://a.example/\n--flag", "", "market:details"})
    EXPECT_FALSE(IsAcceptedAddress(bad)) << bad;
}

}  // namespace
}  // namespace game

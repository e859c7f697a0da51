// The story mechanism on a small fixture of its own: a controller with a handful of tables and a
// script written for the case, so the edges the real chapters never reach can be shown — a section of
// one line, a second [start] marker, a script without the section's markers, a stage code nobody
// knows, a cover that starts transparent, a split whose two moves both call back.
#include <functional>
#include <ostream>
#include <string>

#include "harness.h"
#include "state/singleton.h"
#include "story/story_controller.h"

using eng::Object;

namespace {

using namespace game::staging;

// Line positions: 0 [start] of "main", 1–3 its lines, 4 [end]; 5–7 "one" with a single line (6);
// 8–12 "two" whose second [start] (10) moves the start to 11; 13–24 "long", ten lines without staging;
// no section "none" at all.
constexpr const char* kScript =
    "0\tmain\t[start]\n"
    "1\tEva\tFirst line.\n"
    "2\t설명\tThe stage splits.\n"
    "3\tKaiser\tLast line.\n"
    "4\tmain\t[end]\n"
    "5\tone\t[start]\n"
    "6\tEva\tThe only line.\n"
    "7\tone\t[end]\n"
    "8\ttwo\t[start]\n"
    "9\tEva\tNever shown.\n"
    "10\ttwo\t[start]\n"
    "11\tEva\tShown first.\n"
    "12\ttwo\t[end]\n"
    "13\tlong\t[start]\n"
    "14\tEva\tOne.\n"
    "15\tKaiser\tTwo.\n"
    "16\tEva\tThree.\n"
    "17\tKaiser\tFour.\n"
    "18\tEva\tFive.\n"
    "19\tKaiser\tSix.\n"
    "20\tEva\tSeven.\n"
    "21\tKaiser\tEight.\n"
    "22\tEva\tNine.\n"
    "23\tKaiser\tTen.\n"
    "24\tlong\t[end]\n";

game::StoryTables MakeTables() {
  game::StoryTables t;
  t.script = "Data/FixtureData";
  // Step-2 codes show their first line at set-up; 11 keeps the cover up; 100 raises the furthest
  // chapter from 10 when it hands over.
  t.sections = {{11, "main"}, {12, "main"}, {52, "one"}, {32, "two"}, {22, "none"}, {42, "long"}, {100, "one"}};
  t.staging = {{12, {{{2}, {Lock(), Move()}}}}};
  t.moveCharacter = {{{2}, {Split("GO_Partner")}}};
  t.callbackMoveEnd = {{{2}, {Call("Count")}}};
  return t;
}

class Fixture : public game::StoryController {
 public:
  Fixture() : StoryController(Tables()) {}
  static const game::StoryTables& Tables() {
    static const game::StoryTables t = MakeTables();
    return t;
  }
  static void Describe(eng::ClassBuilder<Fixture>& c) {
    DescribeStory(c);
    VD_FIELD(c, GO_Eva);
    VD_FIELD(c, GO_Partner);
    VD_HANDLER(c, Count);
  }
  eng::Object* GO_Eva = nullptr;
  eng::Object* GO_Partner = nullptr;
  int counted = 0;
  void Count() { ++counted; }
};

constexpr const char* kScene = R"({"objects": [
  {"name": "State", "components": [{"type": "Singleton"}]},
  {"name": "Screen", "size": [720, 1280], "components": [{"type": "Image", "sprite": null, "color": [0, 0, 0, 0]},
    {"type": "Button", "onClick": "StoryController.OnClickScreen"}], "children": [
    {"name": "Eva", "size": [100, 100], "components": [{"type": "Image", "sprite": null}]},
    {"name": "Partner", "size": [100, 100], "components": [{"type": "Image", "sprite": null}]},
    {"name": "Talker", "children": [{"name": "Name", "components": [{"type": "Text"}]}]},
    {"name": "Talk", "size": [600, 200], "components": [{"type": "Text"}]},
    {"name": "Next"}, {"name": "End"}, {"name": "Content"}]},
  {"name": "Cover", "components": [{"type": "Image", "sprite": null, "color": [COVER]}]},
  {"name": "Loading", "shown": false},
  {"name": "Story", "components": [{"type": "Fixture", "fields": {
    "GO_CoverBackground": "Cover", "GO_Talker": "Screen/Talker", "Txt_Talker": "Screen/Talker/Name",
    "Txt_Talk": "Screen/Talk", "GO_Next": "Screen/Next", "GO_End": "Screen/End", "GO_Content": "Screen/Content",
    "Btn_Screen": "Screen", "GO_Eva": "Screen/Eva", "GO_Partner": "Screen/Partner", "GO_Loading": "Loading"}}]}]})";

// What the story hands over to, when it is there at all.
constexpr const char* kPlainScene = R"({"objects": [{"name": "Title"}]})";

constexpr const char* kLogEntry = R"({"object": {"name": "Panel_LogText", "size": [600, 100], "children": [
  {"name": "Name", "components": [{"type": "Text", "text": "-"}]},
  {"name": "Text", "components": [{"type": "Text"}]}]}})";

class StoryMechanismTest : public ::testing::Test {
 protected:
  StoryMechanismTest()
      : h([](eng::Registry& r) {
          r.Register<game::Singleton>("Singleton");
          r.Register<Fixture>("Fixture");
        }) {
    h.dir.Write("assets/Data/FixtureDataE.tsv", kScript);
    h.WriteResource("Prefab/Panel_LogText", kLogEntry);
  }
  ~StoryMechanismTest() override {
    // The game state of a test world goes with it.
    game::Singleton::instance = nullptr;
  }
  vt::Harness h;
};

// The game state is made by the scene; this starts the story at `stage` the way a hand-over leaves it.
Fixture* StartAt(vt::Harness& h, int stage, const std::string& cover = "0, 0, 0, 1") {
  std::string scene = kScene;
  scene.replace(scene.find("COVER"), 5, cover);
  // A scene whose story is shown only once the stage code is set.
  std::string hidden = scene;
  hidden.replace(hidden.find("{\"name\": \"Story\","), 17, "{\"name\": \"Story\", \"shown\": false,");
  h.WriteScene("Fixture", hidden);
  if (!h.LoadScene("Fixture")) return nullptr;
  game::Singleton::instance->SetStage(stage);
  Object* story = vt::MustFind(*h.world, "Story");
  story->SetActive(true);
  return story->Get<Fixture>();
}

struct SectionCase {
  const char* label;
  int stage;
  int start, end;
};

class SectionTest : public StoryMechanismTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionTest, TheSectionIsTheLinesBetweenItsMarkers) {
  const SectionCase& c = GetParam();
  Fixture* f = StartAt(h, c.stage);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->iStartIndex, c.start);
  EXPECT_EQ(f->iCurrentIndex, c.start);
  EXPECT_EQ(f->iEndIndex, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SectionTest,
    ::testing::Values(SectionCase{"Ordinary", 12, 1, 3}, SectionCase{"OneLine", 52, 6, 6},
                      SectionCase{"SecondStartMovesTheStart", 32, 11, 11},
                      // Without its markers, and for a code nobody knows, line 0 is first and last.
                      SectionCase{"NoMarkers", 22, 0, 0}, SectionCase{"UnknownStageCode", 77, 0, 0}),
    [](const ::testing::TestParamInfo<SectionCase>& p) { return std::string(p.param.label); });

TEST_F(StoryMechanismTest, ASectionOfOneLineHandsOverOnTheFirstTapWithoutTheEndIndicator) {
  Fixture* f = StartAt(h, 52);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Txt_Talk->text, "The only line.");
  EXPECT_TRUE(f->GO_Next->activeSelf()) << "the first line shows the next indicator";
  EXPECT_FALSE(f->GO_End->activeSelf());
  f->OnClickScreen();
  EXPECT_EQ(f->iCurrentIndex, 7);
  EXPECT_FALSE(f->GO_End->activeSelf()) << "never shown";
  EXPECT_EQ(f->Txt_Talk->text, "The only line.") << "the hand-over shows no line";
  EXPECT_EQ(game::Singleton::instance->GetStage(), 61) << "after chapter 5, chapter 6";
  EXPECT_TRUE(f->leaving());
  // Nothing more comes of taps while the scene leaves.
  h.Frame();
  f->OnClickScreen();
  EXPECT_EQ(f->iCurrentIndex, 7);
}

// However many presses land in one frame — fingers lifting together, a finger and a key, both keys —
// the story advances one line, so a second finger resting on the glass never passes a line unread;
// presses in consecutive frames each advance.
TEST_F(StoryMechanismTest, PressesLandingInOneFrameAdvanceOneLine) {
  using Type = eng::PointerEvent::Type;
  const eng::Vec2 p1{-300, 500}, p2{300, -500};
  auto finger = [this](Type type, eng::Vec2 p, int id) { h.input.Pointer({type, p, id}); };
  struct Case {
    const char* label;
    std::function<void()> before;  // a frame of its own ahead of the presses (fingers going down)
    std::function<void()> presses;
    int lines;
  };
  const Case cases[] = {
      {"two fingers landing and lifting together",
       [&] {
         finger(Type::Down, p1, 1);
         finger(Type::Down, p2, 2);
       },
       [&] {
         finger(Type::Up, p1, 1);
         finger(Type::Up, p2, 2);
       },
       1},
      {"a finger lifting as Space goes down", [&] { finger(Type::Down, p1, 1); },
       [&] {
         finger(Type::Up, p1, 1);
         h.input.PressKey(eng::Key::Space);
       },
       1},
      {"Space and Enter together",
       {},
       [&] {
         h.input.PressKey(eng::Key::Space);
         h.input.PressKey(eng::Key::Enter);
       },
       1},
      {"the mouse and a finger",
       [&] {
         h.Down(p1);
         finger(Type::Down, p2, 1);
       },
       [&] {
         h.Up(p1);
         finger(Type::Up, p2, 1);
       },
       1},
  };
  Fixture* f = StartAt(h, 42);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->iCurrentIndex, 14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const int before = f->iCurrentIndex;
    if (c.before) {
      c.before();
      h.Frame();
      EXPECT_EQ(f->iCurrentIndex, before) << "the screen advances on the lift";
    }
    c.presses();
    h.Frame();
    EXPECT_EQ(f->iCurrentIndex, before + c.lines);
    EXPECT_EQ(f->Txt_Talk->text, f->SD_Data.Llist[static_cast<std::size_t>(f->iCurrentIndex)].sTalk);
  }
  // A key in one frame and a tap in the next are two presses.
  const int before = f->iCurrentIndex;
  h.input.PressKey(eng::Key::Space);
  h.Frame();
  h.Tap(p1);
  EXPECT_EQ(f->iCurrentIndex, before + 2);
  EXPECT_EQ(f->Txt_Talk->text, "Seven.");
}

// A scene that follows the story and cannot be loaded (its file missing, or refused by the loader)
// would leave the player on the story or its loading card for good: the game says which scene it was
// and goes back to the main menu, keeping what the hand-over saved.
struct HandOverCase {
  const char* label;
  int stage;
  bool skip;            // left by the skip button, else by passing the last line
  const char* scene;    // the scene the stage-code table hands over to
  const char* content;  // its file, or null when there is none
  int furthest;         // the furthest chapter saved afterwards (10 before)
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.label; }

class HandOverTest : public StoryMechanismTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, AFollowingSceneThatCannotBeLoadedLeadsBackToTheMenu) {
  const HandOverCase& c = GetParam();
  h.WriteScene("02.Menu", kPlainScene);
  if (c.content) h.WriteScene(c.scene, c.content);
  h.prefs.SetInt("MaxChapter", 10);
  h.prefs.Save();
  Fixture* f = StartAt(h, c.stage);
  ASSERT_NE(f, nullptr);
  ::testing::internal::CaptureStderr();
  if (c.skip)
    f->OnClickSkip();
  else
    f->OnClickScreen();
  ASSERT_TRUE(f->leaving());
  const int frames = h.FramesUntil([&] { return h.world->activeSceneName() == "02.Menu"; }, 60);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(frames, 2) << "the switch fails at the end of the first frame, the menu comes at the end of the next";
  EXPECT_NE(err.find("the scene '" + std::string(c.scene) + "' that follows 'Fixture' could not be loaded"),
            std::string::npos)
      << err;
  EXPECT_EQ(h.world->timeScale(), 1);
  ASSERT_NE(game::Singleton::instance, nullptr);
  EXPECT_EQ(game::Singleton::instance->GetMaxChapter(), c.furthest);
  EXPECT_EQ(h.prefs.GetInt("MaxChapter", -1), c.furthest);
  EXPECT_FALSE(h.prefs.dirty()) << "saved";
}

INSTANTIATE_TEST_SUITE_P(
    HandOvers, HandOverTest,
    ::testing::Values(HandOverCase{"NextChapterMissing", 52, false, "06.Ch6", nullptr, 10},
                      HandOverCase{"NextChapterRefused", 52, false, "06.Ch6",
                                   R"({"objects": [{"name": "Box", "sise": [1, 1]}]})", 10},
                      HandOverCase{"BattleMissing", 11, true, "01.Act1", nullptr, 10},
                      HandOverCase{"BattleCut", 11, true, "01.Act1", R"({"objects": [{"name": )", 10},
                      HandOverCase{"ChapterRaisedBeforeAMissingScene", 100, false, "11.Ch11", nullptr, 11}),
    [](const ::testing::TestParamInfo<HandOverCase>& p) { return std::string(p.param.label); });

TEST_F(StoryMechanismTest, WithoutAMenuEitherTheStoryIsGivenBackAndTriesAgain) {
  Fixture* f = StartAt(h, 11);
  ASSERT_NE(f, nullptr);
  ::testing::internal::CaptureStderr();
  f->OnClickSkip();
  EXPECT_TRUE(f->GO_Loading->activeSelf());
  h.Frames(10);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(h.world->activeSceneName(), "Fixture");
  EXPECT_NE(err.find("'01.Act1'"), std::string::npos) << err;
  EXPECT_NE(err.find("the main menu '02.Menu' could not be loaded either"), std::string::npos) << err;
  EXPECT_FALSE(f->leaving());
  EXPECT_FALSE(f->GO_Loading->activeSelf());
  // The scene is there now: the next skip goes on to it.
  h.WriteScene("01.Act1", kPlainScene);
  f->OnClickSkip();
  EXPECT_EQ(h.FramesUntil([&] { return h.world->activeSceneName() == "01.Act1"; }, 60), 1);
}

TEST_F(StoryMechanismTest, AStageCodeOutsideTheTablesShowsLinesButStagesAndLeavesNothing) {
  Fixture* f = StartAt(h, 77);
  ASSERT_NE(f, nullptr);
  for (int i = 0; i < 3; ++i) {
    f->OnClickScreen();
    h.Frame();
  }
  EXPECT_EQ(f->iCurrentIndex, 3);
  EXPECT_FALSE(f->GO_End->activeSelf());
  EXPECT_FALSE(f->leaving());
  EXPECT_EQ(game::Singleton::instance->GetStage(), 77);
  f->OnClickSkip();
  EXPECT_FALSE(f->leaving()) << "skip does nothing more for a code it does not know";
}

TEST_F(StoryMechanismTest, ASplitCallsBackTwiceAndTheSecondRepeatsTheUnlockAndTheEffects) {
  Fixture* f = StartAt(h, 12);
  ASSERT_NE(f, nullptr);
  f->OnClickScreen();
  EXPECT_EQ(f->iCurrentIndex, 2);
  EXPECT_FALSE(f->bLoadEnd);
  EXPECT_FALSE(f->GO_Next->activeSelf());
  h.Frames(59);
  EXPECT_FALSE(f->bLoadEnd) << "the moves last a second";
  EXPECT_EQ(f->counted, 0);
  h.Frames(1);
  EXPECT_TRUE(f->bLoadEnd);
  EXPECT_TRUE(f->GO_Next->activeSelf());
  EXPECT_EQ(f->counted, 2) << "once per portrait";
  EXPECT_EQ(f->GO_Eva->localPosition().x, -230);
  EXPECT_EQ(f->GO_Partner->localPosition().x, 230);
}

TEST_F(StoryMechanismTest, ATransparentCoverEndsItsFadeAtOnceAfterTheSecond) {
  Fixture* f = StartAt(h, 11, "0, 0, 0, 0");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->GO_CoverBackground->activeSelf());
  f->CallbackCoverOff();
  h.Frames(59);
  EXPECT_TRUE(f->GO_CoverBackground->activeSelf());
  EXPECT_EQ(f->Txt_Talk->text, "");
  h.Frames(1);
  EXPECT_FALSE(f->GO_CoverBackground->activeSelf());
  EXPECT_EQ(f->Txt_Talk->text, "First line.");
  EXPECT_EQ(f->GO_Content->children().size(), 1u);
}

TEST_F(StoryMechanismTest, TheCoverFadesFiftyOneStepsFromOpaque) {
  Fixture* f = StartAt(h, 11);
  ASSERT_NE(f, nullptr);
  f->CallbackCoverOff();
  h.Frames(60);
  int frames = 0;
  while (f->GO_CoverBackground->activeSelf() && frames < 200) {
    h.Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 50) << "51 steps: the first frame takes two (the step, then its end of frame)";
  EXPECT_NEAR(f->Color1.a, -0.02f, 1e-5f) << "the fiftieth step leaves a hair above zero, so one more is taken";
}

}  // namespace

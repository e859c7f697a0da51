// The soak's own checks catch what they are for: settings out of their ranges (in memory and on the
// disk), a game that no longer answers taps or the back key (and not one that merely idles), and a
// fault found by a soak run replays to the same fault from its recording.
#include "soak.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "app/replay.h"
#include "automation/replay.h"
#include "automation/script_runner.h"
#include "core/value_text.h"
#include "game.h"

namespace {

namespace fs = std::filesystem;

const eng::Prefs::Values kGood = {{"SoundVolume", 0.0f}, {"MusicVolume", 1.0f}, {"Vibration", false}, {"Mode", 2},
                                  {"MaxChapter", 17},    {"Review", true},      {"First", true}};

TEST(SoakChecks, StoredSettingsOfTheWrongTypeOrOutOfRangeAreFaults) {
  EXPECT_EQ(soak::CheckSettings(kGood), "");
  EXPECT_EQ(soak::CheckSettings({}), "") << "a new player stores nothing";
  struct Case {
    const char* key;
    eng::Prefs::Value value;
  };
  const Case cases[] = {
      {"SoundVolume", 1.5f},
      {"SoundVolume", -0.01f},
      {"MusicVolume", std::numeric_limits<float>::quiet_NaN()},
      {"MusicVolume", 1},  // a whole number where a volume goes
      {"Mode", 3},
      {"Mode", -1},
      {"Mode", 1.0f},
      {"MaxChapter", 18},
      {"MaxChapter", INT_MIN},
      {"Vibration", 1},
      {"First", 0.0f},
      {"Tutorial", true},  // a key the game does not store (or the soak does not know yet)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + eng::Prefs::FormatValue(c.value));
    eng::Prefs::Values v = kGood;
    v[c.key] = c.value;
    std::string fault = soak::CheckSettings(v);
    EXPECT_NE(fault.find(c.key), std::string::npos) << fault;
  }
}

TEST(SoakChecks, StoredProgressOnlyGoesForward) {
  struct Step {
    eng::Prefs::Values values;
    const char* fault;  // a word of the fault, or null
  };
  const Step steps[] = {
      {{}, nullptr},
      {{{"MaxChapter", 3}, {"First", true}}, nullptr},
      {{{"MaxChapter", 5}, {"First", false}, {"Review", false}}, nullptr},
      {{{"MaxChapter", 5}, {"First", false}, {"Review", true}}, nullptr},
      {{{"MaxChapter", 4}, {"First", false}, {"Review", true}}, "fell from 5 to 4"},
      {{{"MaxChapter", 5}, {"First", true}, {"Review", true}}, "First went back"},
      {{{"MaxChapter", 5}, {"First", false}, {"Review", false}}, "Review went back"},
  };
  soak::Progress p;
  for (const Step& s : steps) {
    std::string fault = p.Check(s.values);
    if (s.fault)
      EXPECT_NE(fault.find(s.fault), std::string::npos) << fault;
    else
      EXPECT_EQ(fault, "");
  }
}

class SoakGame : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::unique_ptr<eng::App> Start(const std::string& record = "") {
    fs::create_directories(data);
    eng::AppOptions o;
    o.headless = true;
    o.dataDir = data.string();
    o.assetDir = VALDORRA_SOAK_ASSETS;
    o.record = record;
    auto app = std::make_unique<eng::App>(o, game::Hooks());
    EXPECT_TRUE(app->Init());
    return app;
  }
  void ToMenu(eng::App& app) {
    for (int i = 0; i < 600 && app.world().activeSceneName() != "02.Menu"; ++i) app.RunFrame(1.0f / 60);
    ASSERT_EQ(app.world().activeSceneName(), "02.Menu");
  }
  fs::path root = fs::temp_directory_path() / ("valdorra-soak-test-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path data = root / "data";
};

TEST_F(SoakGame, TheFilesOnTheDiskAreCheckedAsTheNextStartReadsThem) {
  auto app = Start();
  soak::Soak s(*app, 1);
  EXPECT_EQ(s.CheckSettingsNow(), "");
  // A value the game holds but has not saved yet is checked in memory...
  app->prefs().SetInt("Mode", 7);
  EXPECT_NE(s.CheckSettingsNow().find("in memory: Mode"), std::string::npos) << s.CheckSettingsNow();
  // ... and once saved, on the disk too.
  app->prefs().Save();
  EXPECT_NE(soak::CheckStoredFiles(data.string()).find("on the disk: Mode"), std::string::npos);
  // A newest file that does not load is a fault, though the store would fall back.
  app->prefs().SetInt("Mode", 1);
  app->prefs().Save();
  EXPECT_EQ(soak::CheckStoredFiles(data.string()), "");
  std::ofstream(data / "settings.txt") << "settings\nint Mode 1\nchecksum 00000000\n";
  EXPECT_NE(soak::CheckStoredFiles(data.string()).find("does not load"), std::string::npos);
}

TEST_F(SoakGame, TheProbeTellsAStuckScreenFromOneThatAnswers) {
  auto app = Start();
  ToMenu(*app);
  soak::Soak s(*app, 1);
  EXPECT_EQ(s.Probe(), "") << "the menu answers its buttons";
  ToMenu(*app);
  // Nothing shown takes a tap, and a popup flag left up makes the back key do nothing: stuck.
  app->world().FindPath("Canvas")->SetActive(false);
  eng::ScriptRunner runner(*app);
  std::string message;
  ASSERT_TRUE(runner.RunCommand("set Singleton.bShowOptionPopup true", message)) << message;
  std::string fault = s.Probe();
  EXPECT_NE(fault.find("soft-lock in 02.Menu (stage code 0)"), std::string::npos) << fault;
  EXPECT_NE(fault.find("buttons a tap reaches: none"), std::string::npos) << fault;
}

TEST_F(SoakGame, RandomInputOnTheReviewPrompt) {
  // The prompt has one place in the game, past the last line of chapter 9's after-battle story,
  // which random play seldom reads to: the soak starts on it here.
  auto app = Start();
  ToMenu(*app);
  eng::ScriptRunner runner(*app);
  std::string message;
  for (const char* line : {"set Singleton.iStage 92", "load 09.Ch9", "wait-until Story2Controller.bLoadEnd true 3"})
    ASSERT_TRUE(runner.RunCommand(line, message)) << line << ": " << message;
  int end = 0;
  ASSERT_TRUE(eng::ParseInt(runner.Evaluate("Story2Controller.iEndIndex", message).value_or(""), end)) << message;
  for (std::string line :
       {"set Story2Controller.iCurrentIndex " + std::to_string(end - 2),
        std::string("wait-until Story2Controller.bLoadEnd true 2"), std::string("tap 0 -480"), std::string("wait 1"),
        std::string("tap 0 -480"), std::string("wait 1"), std::string("tap 0 -480"), std::string("wait 0.5")})
    ASSERT_TRUE(runner.RunCommand(line, message)) << line << ": " << message;
  ASSERT_EQ(runner.Evaluate("Singleton.bShowReview", message).value_or(message), "true");
  soak::Soak s(*app, 3);
  EXPECT_EQ(s.Run(120 * 60), "");
  EXPECT_GT(s.panelFrames().count("Review") ? s.panelFrames().at("Review") : 0, 0);
}

TEST_F(SoakGame, AFaultASoakFindsReplaysToTheSameFault) {
  std::string record = (root / "fault.vdr").string();
  fs::create_directories(root);
  std::string recorded;
  {
    auto app = Start(record);
    ToMenu(*app);
    // A bug stores a furthest chapter past the Epilogue; automation's invoke stands in for it, and
    // the recording keeps it.
    eng::ScriptRunner runner(*app);
    std::string message;
    ASSERT_TRUE(runner.RunCommand("invoke Singleton.SetMaxChapter 40", message)) << message;
    soak::Soak s(*app, 5);
    std::string fault = s.Run(1200);
    EXPECT_NE(fault.find("MaxChapter is stored as 40"), std::string::npos) << fault;
    recorded = app->FinishRun();
  }
  // The soak's replay finds it again...
  bool sameBuild = false;
  std::string fault = soak::ReplayWithChecks(record, VALDORRA_SOAK_ASSETS, (root / "replay").string(), sameBuild);
  EXPECT_TRUE(sameBuild);
  EXPECT_NE(fault.find("MaxChapter is stored as 40"), std::string::npos) << fault;
  // ... and the game's own replay ends in the state the run ended in.
  eng::AppOptions o;
  o.replay = record;
  o.assetDir = VALDORRA_SOAK_ASSETS;
  testing::internal::CaptureStdout();
  int code = eng::RunReplay(o, game::Hooks());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, recorded + "\n");
}

}  // namespace

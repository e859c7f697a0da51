// Stored values that pass their file's checksum but lie outside what the game can use: a volume that
// is not a number, a difficulty the game does not have, a furthest chapter past the Epilogue, a flag
// stored as a number. The real game starts on each and must read it into its range.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "automation/script_runner.h"
#include "game.h"
#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* label;
  std::function<void(eng::Prefs&)> store;
  // An automation script run right after the start (docs/automation.md).
  const char* script;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

const Case kCases[] = {
    {"SoundVolumeNaN", [](eng::Prefs& p) { p.SetFloat("SoundVolume", kNaN); },
     "expect Singleton.fSoundVolume 1\nexpect listener.volume 1\n"},
    {"SoundVolumeInfinite", [](eng::Prefs& p) { p.SetFloat("SoundVolume", -kInf); },
     "expect Singleton.fSoundVolume 1\nexpect listener.volume 1\n"},
    {"SoundVolumeAboveOne", [](eng::Prefs& p) { p.SetFloat("SoundVolume", 7); },
     "expect Singleton.fSoundVolume 1\nexpect listener.volume 1\n"},
    {"SoundVolumeBelowZero", [](eng::Prefs& p) { p.SetFloat("SoundVolume", -0.5f); },
     "expect Singleton.fSoundVolume 0\nexpect listener.volume 0\n"},
    {"MusicVolumeNaN", [](eng::Prefs& p) { p.SetFloat("MusicVolume", kNaN); },
     "expect Singleton.fMusicVolume 1\nexpect music.volume 1\n"},
    {"MusicVolumeInRange", [](eng::Prefs& p) { p.SetFloat("MusicVolume", 0.25f); },
     "expect Singleton.fMusicVolume 0.25\nexpect music.volume 0.25\n"},
    {"ModeOutOfRange", [](eng::Prefs& p) { p.SetInt("Mode", 99); }, "expect Singleton.iMode 0\n"},
    {"ModeNegative", [](eng::Prefs& p) { p.SetInt("Mode", -1); }, "expect Singleton.iMode 0\n"},
    {"ModeHard", [](eng::Prefs& p) { p.SetInt("Mode", 2); }, "expect Singleton.iMode 2\n"},
    // Past the Epilogue: everything is open and the last list selects the Epilogue's own stage.
    {"MaxChapterHuge", [](eng::Prefs& p) { p.SetInt("MaxChapter", INT_MAX); },
     "expect Singleton.iMaxChapter 17\n"
     "wait-scene 02.Menu 5\n"
     "expect MenuController.Btn_Part3.interactable true\n"
     "press MenuController.OnClickPart3\n"
     "expect Part3Controller.iMaxChapter 17\n"
     "expect Part3Controller.GO_Selected[4].shown true\n"
     "expect Singleton.iStage 170\n"},
    {"MaxChapterNegative", [](eng::Prefs& p) { p.SetInt("MaxChapter", INT_MIN); },
     "expect Singleton.iMaxChapter 0\n"
     "wait-scene 02.Menu 5\n"
     "expect MenuController.Btn_Part2.interactable false\n"
     "press MenuController.OnClickPart1\n"
     "expect Part1Controller.GO_Selected[0].shown true\n"
     "expect Singleton.iStage 0\n"},
    {"MaxChapterInRange", [](eng::Prefs& p) { p.SetInt("MaxChapter", 9); }, "expect Singleton.iMaxChapter 9\n"},
    // Flags stored as another type read as their defaults.
    {"FlagsOfAnotherType",
     [](eng::Prefs& p) {
       p.SetInt("Vibration", 0);
       p.SetFloat("Review", 1);
       p.SetInt("First", 0);
     },
     "expect Singleton.bVibration true\nexpect Singleton.bReview false\nexpect Singleton.bFirstGame true\n"},
    {"FlagsKept",
     [](eng::Prefs& p) {
       p.SetBool("Vibration", false);
       p.SetBool("Review", true);
       p.SetBool("First", false);
     },
     "expect Singleton.bVibration false\nexpect Singleton.bReview true\nexpect Singleton.bFirstGame false\n"},
};

class StoredValuesTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir = fs::temp_directory_path() / ("valdorra-stored-" + std::to_string(::getpid()));
};

TEST_P(StoredValuesTest, TheGameReadsAStoredValueIntoItsRange) {
  const Case& c = GetParam();
  {
    eng::Prefs p(dir.string());
    c.store(p);
    ASSERT_TRUE(p.Save());
  }
  eng::AppOptions o;
  o.headless = true;
  o.assetDir = VALDORRA_TEST_ASSETS;
  o.dataDir = dir.string();
  eng::App app(o, game::Hooks());
  ASSERT_TRUE(app.Init());
  eng::ScriptRunner runner(app);
  std::istringstream script(c.script);
  EXPECT_EQ(runner.Run(script, c.label), 0) << "the expectations that failed are on stderr";
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredValuesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.label); });

}  // namespace

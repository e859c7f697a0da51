// Stored settings: defaults, exact round trips, and recovery from every kind of damage a phone can do
// to the files: truncation, flipped bytes, garbage, and a crash in the middle of a save.
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "harness.h"

using eng::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  std::string folder() const { return (dir.path() / "data").string(); }
  // Saves a store holding Generation = g (and a float and a flag that change with it).
  void SaveGeneration(int g) {
    Prefs p(folder());
    p.SetInt("Generation", g);
    p.SetFloat("MusicVolume", 0.25f * static_cast<float>(g));
    p.SetBool("Odd", g % 2 == 1);
    ASSERT_TRUE(p.Save());
  }
  int LoadedGeneration() const { return Prefs(folder()).GetInt("Generation", -1); }
  std::string Text(int g) const {
    std::map<std::string, Prefs::Value, std::less<>> values;
    values["Generation"] = g;
    return Prefs::Serialize(values);
  }
  void Write(const std::string& name, const std::string& bytes) const { dir.Write("data/" + name, bytes); }
  std::string Read(const std::string& name) const { return dir.Read("data/" + name); }
  void Remove(const std::string& name) const { std::filesystem::remove(dir.path() / "data" / name); }

  vt::TempDir dir;
};

TEST_F(PrefsTest, AbsentKeysAndKeysOfAnotherTypeGiveTheDefault) {
  Prefs p("");
  EXPECT_EQ(p.GetInt("MaxChapter", 0), 0);
  EXPECT_EQ(p.GetFloat("SoundVolume", 1), 1);
  EXPECT_TRUE(p.GetBool("Vibration", true));
  EXPECT_FALSE(p.HasKey("MaxChapter"));
  p.SetInt("Mode", 2);
  EXPECT_EQ(p.GetInt("Mode", 0), 2);
  EXPECT_EQ(p.GetFloat("Mode", 0.5f), 0.5f);
  EXPECT_EQ(p.GetBool("Mode", false), false);
  // A folder that does not exist yet is an empty store, not a failure.
  Prefs fresh(folder());
  EXPECT_EQ(fresh.GetInt("MaxChapter", 4), 4);
  EXPECT_TRUE(fresh.values().empty());
}

TEST_F(PrefsTest, SaveThenReloadGivesBackEveryValueExactly) {
  const std::vector<float> floats = {
      1.188f, 0.335f, 0.1f, 1, 0, -2.5f, 1e-7f, 3.4e38f, std::numeric_limits<float>::denorm_min(), 16777217.0f, 0.7f};
  const std::vector<int> ints = {0, 1, -1, 17, INT_MAX, INT_MIN};
  {
    Prefs p(folder());
    for (std::size_t i = 0; i < floats.size(); ++i) p.SetFloat("F" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) p.SetInt("I" + std::to_string(i), ints[i]);
    p.SetBool("Vibration", false);
    p.SetBool("Review", true);
    EXPECT_TRUE(p.dirty());
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(p.dirty());
  }
  Prefs q(folder());
  for (std::size_t i = 0; i < floats.size(); ++i) {
    float got = q.GetFloat("F" + std::to_string(i), -99);
    EXPECT_EQ(std::memcmp(&got, &floats[i], sizeof got), 0) << floats[i] << " came back as " << got;
  }
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(q.GetInt("I" + std::to_string(i), 12345), ints[i]);
  EXPECT_FALSE(q.GetBool("Vibration", true));
  EXPECT_TRUE(q.GetBool("Review", false));
  EXPECT_EQ(q.SavedText("F0"), "1.188");
  EXPECT_EQ(q.SavedText("F1"), "0.335");
  EXPECT_EQ(q.SavedText("I3"), "17");
  EXPECT_EQ(q.SavedText("Review"), "true");
}

TEST_F(PrefsTest, SavedTextTellsWhatARestartWouldRead) {
  Prefs p(folder());
  EXPECT_EQ(p.SavedText("Mode"), "absent");
  p.SetInt("Mode", 1);
  EXPECT_EQ(p.SavedText("Mode"), "absent") << "written but not saved";
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(p.SavedText("Mode"), "1");
  p.SetInt("Mode", 2);
  EXPECT_EQ(p.SavedText("Mode"), "1");
  EXPECT_TRUE(p.SaveIfChanged());
  EXPECT_EQ(p.SavedText("Mode"), "2");
  EXPECT_EQ(p.SavedText("Other"), "absent");

  Prefs memory("");
  memory.SetInt("Mode", 1);
  EXPECT_TRUE(memory.Save());
  EXPECT_EQ(memory.SavedText("Mode"), "absent") << "an in-memory store is gone after a restart";
}

TEST_F(PrefsTest, KeysTheFileCannotHoldAreRefused) {
  Prefs p(folder());
  p.SetInt("Two words", 1);
  p.SetInt("", 1);
  p.SetInt("Line\nbreak", 1);
  p.SetInt("음량", 3);
  ASSERT_TRUE(p.Save());
  Prefs q(folder());
  EXPECT_EQ(q.values().size(), 1u);
  EXPECT_EQ(q.GetInt("음량", 0), 3);
}

TEST_F(PrefsTest, ASaveKeepsThePreviousGeneration) {
  SaveGeneration(1);
  SaveGeneration(2);
  EXPECT_EQ(LoadedGeneration(), 2);
  EXPECT_EQ(Prefs::Parse(Read("settings.prev.txt")).value().at("Generation"), Prefs::Value{1});
  EXPECT_FALSE(dir.Exists("data/settings.new.txt"));
}

TEST_F(PrefsTest, EveryTruncationOfTheCurrentFileFallsBackToThePreviousGeneration) {
  SaveGeneration(1);
  SaveGeneration(2);
  const std::string full = Read("settings.txt");
  ASSERT_GT(full.size(), 20u);
  for (std::size_t n = 0; n < full.size(); ++n) {
    Write("settings.txt", full.substr(0, n));
    ASSERT_EQ(LoadedGeneration(), 1) << "current file cut to " << n << " of " << full.size() << " bytes";
  }
  Write("settings.txt", full);
  EXPECT_EQ(LoadedGeneration(), 2);
}

TEST_F(PrefsTest, EveryFlippedByteOfTheCurrentFileFallsBackToThePreviousGeneration) {
  SaveGeneration(1);
  SaveGeneration(2);
  const std::string full = Read("settings.txt");
  for (unsigned char mask : {0x01, 0x20, 0x80}) {
    for (std::size_t i = 0; i < full.size(); ++i) {
      std::string damaged = full;
      damaged[i] = static_cast<char>(damaged[i] ^ mask);
      Write("settings.txt", damaged);
      ASSERT_EQ(LoadedGeneration(), 1) << "byte " << i << " flipped with " << int(mask);
    }
  }
}

TEST_F(PrefsTest, DamagedFilesFallBackToThePreviousGenerationThenToTheDefaults) {
  SaveGeneration(1);
  SaveGeneration(2);
  const std::string good = Read("settings.txt");
  const std::string header = good.substr(0, good.find('\n') + 1);
  const std::string checksumLine = good.substr(good.rfind("checksum "));
  struct Damage {
    const char* label;
    std::string bytes;
  };
  const Damage damages[] = {
      {"empty", ""},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"zeros", std::string(512, '\0')},
      {"value changed, checksum kept", header + "int Generation 9\n" + checksumLine},
      {"no checksum line", header + "int Generation 2\n"},
      {"another program's file", "Generation=2\n"},
      {"checksum of an empty store", header + "checksum 811c9dc5\n" + "int Generation 2\n"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.label);
    Write("settings.txt", d.bytes);
    EXPECT_EQ(LoadedGeneration(), 1);
    // With the previous generation damaged as well only the defaults are left.
    const std::string prev = Read("settings.prev.txt");
    Write("settings.prev.txt", d.bytes);
    EXPECT_EQ(LoadedGeneration(), -1);
    Prefs p(folder());
    EXPECT_TRUE(p.values().empty());
    EXPECT_EQ(p.SavedText("Generation"), "absent");
    Write("settings.prev.txt", prev);
  }
}

TEST_F(PrefsTest, SavingOverADamagedFileKeepsTheLastGoodGeneration) {
  SaveGeneration(1);
  SaveGeneration(2);
  Write("settings.txt", "junk");
  {
    Prefs p(folder());
    ASSERT_EQ(p.GetInt("Generation", -1), 1);
    p.SetInt("Mode", 2);
    ASSERT_TRUE(p.Save());
  }
  Prefs q(folder());
  EXPECT_EQ(q.GetInt("Generation", -1), 1);
  EXPECT_EQ(q.GetInt("Mode", -1), 2);
  // The damaged file was not rotated in as the fallback: generation 1 still is.
  EXPECT_EQ(Prefs::Parse(Read("settings.prev.txt")).value().at("Generation"), Prefs::Value{1});
}

struct CrashCase {
  const char* label;
  // What each file holds after the crash: a generation, -1 for no file, -2 for a truncated copy of
  // the generation written last.
  int current, fresh, previous;
  int expected;
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.label; }

class PrefsCrashTest : public PrefsTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(PrefsCrashTest, ACrashDuringASaveLoadsTheRightGeneration) {
  const CrashCase& c = GetParam();
  std::filesystem::create_directories(folder());
  auto place = [&](const char* name, int g) {
    if (g == -1) return;
    std::string text = Text(g == -2 ? 3 : g);
    if (g == -2) text.resize(text.size() / 2);
    Write(name, text);
  };
  place("settings.txt", c.current);
  place("settings.new.txt", c.fresh);
  place("settings.prev.txt", c.previous);
  EXPECT_EQ(LoadedGeneration(), c.expected);

  // The next save from that state is good and is what loads after it.
  {
    Prefs p(folder());
    p.SetInt("Generation", 10);
    ASSERT_TRUE(p.Save());
  }
  EXPECT_EQ(LoadedGeneration(), 10);
  EXPECT_FALSE(dir.Exists("data/settings.new.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, PrefsCrashTest,
    ::testing::Values(
        // Crashed before the first rename: the save never happened, the current file is still the store.
        CrashCase{"NewWrittenNotRenamed", 1, 2, 0, 1}, CrashCase{"NewWrittenNothingElse", 1, 2, -1, 1},
        // Crashed between the two renames: no current file, the complete new one is the newest.
        CrashCase{"BetweenTheRenames", -1, 2, 1, 2}, CrashCase{"BetweenTheRenamesOfTheFirstSave", -1, 1, -1, 1},
        // Crashed while writing the new file: it is incomplete, the current one stands.
        CrashCase{"NewHalfWritten", 1, -2, 0, 1}, CrashCase{"NewHalfWrittenAndNoCurrent", -1, -2, 1, 1},
        CrashCase{"OnlyThePreviousLeft", -1, -1, 1, 1}, CrashCase{"NothingAtAll", -1, -1, -1, -1}),
    [](const ::testing::TestParamInfo<CrashCase>& i) { return std::string(i.param.label); });

TEST_F(PrefsTest, ASaveStoppedBetweenItsRenamesIsReadBackAsTheNewest) {
  // The same state made by the store itself: save 1, then stop a save of 2 after its first rename.
  SaveGeneration(1);
  Write("settings.new.txt", Text(2));
  std::filesystem::rename(dir.path() / "data/settings.txt", dir.path() / "data/settings.prev.txt");
  EXPECT_EQ(LoadedGeneration(), 2);
  EXPECT_EQ(Prefs(folder()).SavedText("Generation"), "2");
}

}  // namespace

// Stored settings: defaults, exact round trips, and recovery from every kind of damage a phone can do
// to the files: truncation, flipped bytes, garbage, oversized files, and a crash in the middle of a
// save (tests/robust/kill_sweep.py kills a real process at every system call of two saves).
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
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
  // A file holding Generation = g, written as generation g.
  static std::string Text(int g) {
    Prefs::Values values;
    values["Generation"] = g;
    return Prefs::Serialize(values, static_cast<std::uint64_t>(g));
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

// Every state a crash in a save can leave, whichever system call it stopped at.
const CrashCase kCrashCases[] = {
    // Crashed after the new file was flushed, before any rename: it is complete and the newest.
    CrashCase{"NewWrittenNotRenamed", 1, 2, 0, 2}, CrashCase{"NewWrittenNothingElse", 1, 2, -1, 2},
    // Crashed between the two renames: no current file, the complete new one is the newest.
    CrashCase{"BetweenTheRenames", -1, 2, 1, 2}, CrashCase{"BetweenTheRenamesOfTheFirstSave", -1, 1, -1, 1},
    // Crashed while writing the new file: it is incomplete, the current one stands.
    CrashCase{"NewHalfWritten", 1, -2, 0, 1}, CrashCase{"NewHalfWrittenAndNoCurrent", -1, -2, 1, 1},
    // A new file left from long ago loses to the newer current one.
    CrashCase{"StaleNewFile", 3, 1, 2, 3}, CrashCase{"OnlyThePreviousLeft", -1, -1, 1, 1},
    CrashCase{"NothingAtAll", -1, -1, -1, -1}};

class PrefsCrashTest : public PrefsTest, public ::testing::WithParamInterface<CrashCase> {
 protected:
  void PlaceFiles() {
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
  }
};

TEST_P(PrefsCrashTest, ACrashDuringASaveLoadsTheNewestCompleteGeneration) {
  PlaceFiles();
  EXPECT_EQ(LoadedGeneration(), GetParam().expected);

  // The next save from that state is good and is what loads after it.
  {
    Prefs p(folder());
    p.SetInt("Generation", 10);
    ASSERT_TRUE(p.Save());
    EXPECT_GT(p.generation(), static_cast<std::uint64_t>(std::max(GetParam().expected, 0)));
  }
  EXPECT_EQ(LoadedGeneration(), 10);
  EXPECT_FALSE(dir.Exists("data/settings.new.txt"));
  // What loaded before the save is the fallback now.
  if (GetParam().expected >= 0) {
    EXPECT_EQ(Prefs::Parse(Read("settings.prev.txt")).value().at("Generation"), Prefs::Value{GetParam().expected});
  }
}

// A file-size limit makes the next write stop part-way, as a kill in the middle of it would.
class WriteCutShort {
 public:
  explicit WriteCutShort(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cut = old_;
    cut.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &cut);
  }
  ~WriteCutShort() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_P(PrefsCrashTest, ASaveStoppedWhileWritingNeverLosesTheNewestGeneration) {
  PlaceFiles();
  {
    Prefs p(folder());
    p.SetInt("Generation", 10);
    WriteCutShort cut(12);
    EXPECT_FALSE(p.Save());
  }
  EXPECT_EQ(LoadedGeneration(), GetParam().expected) << "the save did not happen, and nothing older came back";
}

INSTANTIATE_TEST_SUITE_P(Crashes, PrefsCrashTest, ::testing::ValuesIn(kCrashCases),
                         [](const ::testing::TestParamInfo<CrashCase>& i) { return std::string(i.param.label); });

TEST_F(PrefsTest, ASaveStoppedBetweenItsRenamesIsReadBackAsTheNewest) {
  // The same state made by the store itself: save 1, then stop a save of 2 after its first rename.
  SaveGeneration(1);
  Write("settings.new.txt", Text(2));
  std::filesystem::rename(dir.path() / "data/settings.txt", dir.path() / "data/settings.prev.txt");
  EXPECT_EQ(LoadedGeneration(), 2);
  EXPECT_EQ(Prefs(folder()).SavedText("Generation"), "2");
}

// Files exactly as the first format wrote them (no generation line).
const std::string kFirstFormatCurrent =
    "valdorra-settings 1\nbool First false\nint MaxChapter 9\nint Mode 1\nfloat SoundVolume 0.5\nchecksum 5364320c\n";
const std::string kFirstFormatPrevious = "valdorra-settings 1\nint MaxChapter 8\nchecksum 60ddf1a9\n";

TEST_F(PrefsTest, FilesOfTheFirstFormatStillLoadAndAreRotatedByTheNextSave) {
  Write("settings.txt", kFirstFormatCurrent);
  Write("settings.prev.txt", kFirstFormatPrevious);
  {
    Prefs p(folder());
    EXPECT_EQ(p.generation(), 0u);
    EXPECT_EQ(p.GetInt("MaxChapter", -1), 9);
    EXPECT_EQ(p.GetInt("Mode", -1), 1);
    EXPECT_EQ(p.GetFloat("SoundVolume", -1), 0.5f);
    EXPECT_FALSE(p.GetBool("First", true));
    p.SetInt("MaxChapter", 10);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(p.generation(), 1u);
  }
  EXPECT_EQ(Prefs(folder()).GetInt("MaxChapter", -1), 10);
  EXPECT_EQ(Read("settings.prev.txt"), kFirstFormatCurrent) << "the old file is the fallback, untouched";
  // The first format's crash between its renames: the complete new file is the newest.
  Remove("settings.txt");
  Write("settings.new.txt", kFirstFormatCurrent);
  Write("settings.prev.txt", kFirstFormatPrevious);
  EXPECT_EQ(Prefs(folder()).GetInt("MaxChapter", -1), 9);
}

TEST_F(PrefsTest, TheHighestGenerationWinsWhicheverFileHoldsIt) {
  struct Case {
    int current, fresh, previous, expected;
  };
  // Equal generations: the current file, then the new one, then the previous one.
  const Case cases[] = {{5, 4, 3, 5}, {4, 5, 3, 5}, {3, 4, 5, 5}, {5, 5, 5, 5}, {0, 7, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.fresh) + "/" + std::to_string(c.previous));
    auto file = [](int g, int value) {
      Prefs::Values v;
      v["Generation"] = value;
      return Prefs::Serialize(v, static_cast<std::uint64_t>(g));
    };
    Write("settings.txt", file(c.current, 100 + c.current));
    Write("settings.new.txt", file(c.fresh, 200 + c.fresh));
    Write("settings.prev.txt", file(c.previous, 300 + c.previous));
    int want = c.expected == c.current ? 100 + c.current : c.expected == c.fresh ? 200 + c.fresh : 300 + c.previous;
    Prefs p(folder());
    EXPECT_EQ(p.GetInt("Generation", -1), want);
    EXPECT_EQ(p.generation(), static_cast<std::uint64_t>(c.expected));
  }
}

TEST_F(PrefsTest, TheGenerationLineIsCheckedLikeEveryOther) {
  auto withBody = [](const std::string& body) {
    // The checksum as Serialize computes it, so only the line itself is wrong.
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : body) h = (h ^ ch) * 16777619u;
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08x", h);
    return "valdorra-settings 2\n" + body + "checksum " + sum + "\n";
  };
  ASSERT_EQ(withBody("generation 4\nint A 1\n"), []() {
    Prefs::Values v;
    v["A"] = 1;
    return Prefs::Serialize(v, 4);
  }());
  struct Case {
    const char* body;
    bool ok;
  };
  const Case cases[] = {
      {"generation 4\nint A 1\n", true},
      {"generation 0\n", true},
      {"int A 1\n", false},                         // no generation line
      {"int A 1\ngeneration 4\n", false},           // not first
      {"generation -4\nint A 1\n", false},          //
      {"generation +4\nint A 1\n", false},          //
      {"generation 4x\nint A 1\n", false},          //
      {"generation \nint A 1\n", false},            //
      {"generation 4611686018427387905\n", false},  // past the largest generation
      {"generation 99999999999999999999999\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(Prefs::ParseStored(withBody(c.body)).has_value(), c.ok);
  }
  // A store at the largest generation still saves, and what it saves is what loads.
  Write("settings.txt", withBody("generation 4611686018427387904\nint A 1\n"));
  Prefs p(folder());
  EXPECT_EQ(p.GetInt("A", 0), 1);
  p.SetInt("A", 2);
  ASSERT_TRUE(p.Save());
  EXPECT_EQ(p.generation(), Prefs::kMaxGeneration);
  EXPECT_EQ(Prefs(folder()).GetInt("A", 0), 2);
}

TEST_F(PrefsTest, AnOversizedFileIsRefusedAndTheLastGoodGenerationLoads) {
  SaveGeneration(1);
  SaveGeneration(2);
  // A file with a good checksum, just over the bound.
  Prefs::Values big;
  big["Generation"] = 9;
  for (int i = 0; big.size() < 4000; ++i) big["Padding" + std::to_string(i)] = i;
  const std::string bigText = Prefs::Serialize(big, 9);
  ASSERT_GT(bigText.size(), Prefs::kMaxFileBytes);
  ASSERT_TRUE(Prefs::Parse(bigText.substr(0, 0)) == std::nullopt);
  Write("settings.txt", bigText);
  EXPECT_EQ(LoadedGeneration(), 1);
  Write("settings.new.txt", bigText);
  EXPECT_EQ(LoadedGeneration(), 1);
  {
    // A sparse file of 2 GiB takes no room on the disk; it must not be read either.
    std::filesystem::resize_file(dir.path() / "data/settings.txt", std::uintmax_t{2} << 30);
    Prefs p(folder());
    EXPECT_EQ(p.GetInt("Generation", -1), 1);
    p.SetInt("Generation", 3);
    ASSERT_TRUE(p.Save());
  }
  EXPECT_EQ(LoadedGeneration(), 3);
  EXPECT_LE(std::filesystem::file_size(dir.path() / "data/settings.txt"), Prefs::kMaxFileBytes);
  EXPECT_EQ(Prefs::Parse(Read("settings.prev.txt")).value().at("Generation"), Prefs::Value{1});
}

TEST_F(PrefsTest, AStoreTooLargeToLoadIsNotSaved) {
  SaveGeneration(1);
  Prefs p(folder());
  for (int i = 0; i < 4000; ++i) p.SetInt("Padding" + std::to_string(i), i);
  EXPECT_FALSE(p.Save()) << "it would be refused at the next start";
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(LoadedGeneration(), 1);
  EXPECT_FALSE(dir.Exists("data/settings.new.txt"));
}

}  // namespace

// The checker is driven by tables, so these tests give it a small rule set ("MiniData", two sections)
// and a clean three-language fixture script, then break the script (or the rules) one way per case and
// expect the finding that names that fault, at the right line and language.
#include "story_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "story/story_data.h"

namespace story_check {
namespace {

// The build must define STORY_CHECK_FIXTURES as the path of the fixture folder. Its subfolders
// "clean", "malformed" and "partial" each serve a different group of tests.
const std::filesystem::path kFixtures = STORY_CHECK_FIXTURES;

// Reads in binary mode, so line endings and odd bytes reach the parser as they are on disk. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Mirrors the fixture: ch1_1 holds lines 1–6, ch1_2 lines 9–11.
Rules MiniRules() {
  Rules r;
  // The real cast is reused, so the names in the test rows below are checked against the same
  // people as in the game.
  r.cast = GameRules().cast;
  PartRules p;
  p.asset = "MiniData";
  p.sections = {{11, "ch1_1"}, {12, "ch1_2"}};
  p.lines = {
      {{11}, LineUse::Staged, {3, 5, 6}},
      {{11}, LineUse::Highlighted, {4}},
      // 9 is staged, but ch1_1 needs line 6, so ch1_2 cannot begin before 9: an unavoidable first line.
      {{12}, LineUse::Staged, {9, 11}},
  };
  p.tests = {
      {{11, 12},
       {{Who::Eva, {"에바", "エヴァ", "Eva"}, {10}, true},
        {Who::Eva, {"에바", "エヴァ", "Eva"}, {3}},
        {Who::Charlotte, {"샬롯", "シャーロット", "Charlotte"}, {4}},
        {Who::Lucy, {"새우", "エビ", "Shrimp", "???"}, {}}}},
  };
  p.faces = {{{11}, Who::Lisa, {5}, {6}}};
  r.parts = {p};
  return r;
}

using Texts = std::array<std::optional<std::string>, 3>;

// Reads the three files anew on each call, so a test can break its copy without touching another
// test's. The enum value is the array index, which is why the order Korean, Japanese, English
// matters.
Texts CleanTexts() {
  Texts t;
  for (Language lang : kLanguages)
    t[static_cast<std::size_t>(lang)] =
        ReadFile(kFixtures / "clean" / (std::string("MiniData") + LanguageSuffix(lang) + ".tsv"));
  return t;
}

// Runs the first part only, in memory and with the default options. Finding and reading the files
// is left to the tests that call CheckFolder.
Report Check(const Rules& rules, const Texts& texts) {
  Report report;
  CheckPart(rules, rules.parts.front(), texts, Options{}, report);
  return report;
}

std::string Dump(const Report& r) {
  std::string out;
  for (const auto& f : r.findings) out += FormatFinding(f) + "\n";
  for (const auto& n : r.notes) out += "note: " + n + "\n";
  return out;
}

// Edits one language's script as parsed lines and writes it back in the file format.
void Edit(Texts& texts, Language lang, const std::function<void(std::vector<game::Contents>&)>& edit) {
  // The text must be present, since it is dereferenced without a test. Going through the game's
  // own parser and formatter lets a case change one field without knowing the file format. In the
  // clean script the index into the list equals the line position, markers included.
  auto& text = texts[static_cast<std::size_t>(lang)];
  game::StoryData d = game::ParseStoryData(*text);
  edit(d.Llist);
  text = game::FormatStoryData(d);
}
// Making the same change in all three languages keeps them in step, so a case can aim at a fault
// other than OutOfStep. The callback gets the language so that it can choose the right spelling
// with Pick.
void EditAll(Texts& texts, const std::function<void(std::vector<game::Contents>&, Language)>& edit) {
  for (Language lang : kLanguages) Edit(texts, lang, [&](auto& l) { edit(l, lang); });
}
// Needed after rows are inserted, removed or swapped: the stored numbers would otherwise disagree
// with the positions and add Number findings to the fault under test.
void Renumber(std::vector<game::Contents>& l) {
  for (std::size_t i = 0; i < l.size(); ++i) l[i].iNumber = static_cast<std::int32_t>(i);
}
std::string Pick(Language lang, const char* k, const char* j, const char* e) {
  return lang == Language::Korean ? k : lang == Language::Japanese ? j : e;
}

// The broken cases rest on this one: if the clean script already had findings, their exit code of
// 1 would prove nothing about the fault they add.
TEST(StoryCheck, CleanFixturePassesAndNotesTheUnavoidableFirstLine) {
  const Report r = Check(MiniRules(), CleanTexts());
  EXPECT_TRUE(r.findings.empty()) << Dump(r);
  EXPECT_EQ(ExitCode(r), 0);
  // One note per language: line 9 is staged and first, and nothing earlier could hold ch1_2.
  EXPECT_EQ(std::count_if(r.notes.begin(), r.notes.end(),
                          [](const std::string& n) { return n.find("line 9 is staged") != std::string::npos; }),
            3)
      << Dump(r);
}

struct BrokenCase {
  // Becomes the last part of the test's name, so it must be unique and hold only characters that
  // GoogleTest accepts there, with no spaces.
  const char* name;
  // Gets both the texts and the rules, because some faults lie in the script and others in what
  // the rules ask of it.
  std::function<void(Texts&, Rules&)> breakIt;
  FindingKind kind;
  std::optional<Language> language;  // nullopt: expected in every language
  // -1 stands for a finding about the script as a whole, with no single line to point at.
  int position;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenScript : public testing::TestWithParam<BrokenCase> {};

// Kind, language and position must all match in one finding. Further findings are allowed, since
// one broken row often upsets several checks, and a language the case does not name is not looked
// at.
TEST_P(BrokenScript, IsReportedAtTheFaultyLine) {
  const BrokenCase& c = GetParam();
  Texts texts = CleanTexts();
  Rules rules = MiniRules();
  c.breakIt(texts, rules);
  const Report r = Check(rules, texts);
  EXPECT_EQ(ExitCode(r), 1);
  for (Language lang : kLanguages) {
    if (c.language && *c.language != lang) continue;
    const bool found = std::any_of(r.findings.begin(), r.findings.end(), [&](const Finding& f) {
      return f.kind == c.kind && f.language == lang && f.position == c.position;
    });
    EXPECT_TRUE(found) << "expected a " << KindName(c.kind) << " finding at line " << c.position << " ("
                       << LanguageName(lang) << "), got:\n"
                       << Dump(r);
  }
}

// Indices refer to the 13 rows of the clean fixture: 0 is the [start] of ch1_1, 1 to 6 its lines,
// 7 its [end], 8 the [start] of ch1_2, 9 to 11 its lines and 12 its [end].
const BrokenCase kBrokenCases[] = {
    {"MissingEndMarker",
     [](Texts& t, Rules&) {
       // The marker is overwritten, not removed, so the later rows keep their positions. The
       // missing [end] has no row of its own, hence the expected position -1.
       Edit(t, Language::English, [](auto& l) {
         l[7].sTalk = "Charlotte sighed.";
         l[7].sTalker = "설명";
       });
     },
     FindingKind::Marker, Language::English, -1},
    {"RepeatedStartMarker",
     [](Texts& t, Rules&) { Edit(t, Language::Japanese, [](auto& l) {
                              // ch1_2 is already open since row 8; the finding is expected at the
                              // repeat, not at the first marker.
                              l[10] = {10, "ch1_2", "[start]"};
                            }); },
     FindingKind::Marker, Language::Japanese, 10},
    {"SectionsInTheWrongOrder",
     [](Texts& t, Rules&) {
       EditAll(t, [](auto& l, Language) {
         // The five rows of ch1_2 are copied before the erase, which would destroy them. Put in
         // front they take positions 0 to 4, so the first marker out of order is at 0.
         std::vector<game::Contents> second(l.begin() + 8, l.end());
         l.erase(l.begin() + 8, l.end());
         l.insert(l.begin(), second.begin(), second.end());
         Renumber(l);
       });
     },
     FindingKind::Marker, std::nullopt, 0},
    {"MisspeltMarker", [](Texts& t, Rules&) { Edit(t, Language::Korean, [](auto& l) { l[8].sTalk = "[Start]"; }); },
     FindingKind::Marker, Language::Korean, 8},
    {"MarkerOfAnUnknownSection",
     [](Texts& t, Rules&) { Edit(t, Language::English, [](auto& l) { l[12].sTalker = "ch1_3"; }); },
     FindingKind::Marker, Language::English, 12},
    {"SpeakerDiffersBetweenLanguages",
     [](Texts& t, Rules&) { Edit(t, Language::Japanese, [](auto& l) { l[2].sTalker = "リサ"; }); },
     FindingKind::OutOfStep, Language::Japanese, 2},
    {"TypoInOneLanguagesName",
     [](Texts& t, Rules&) { Edit(t, Language::English, [](auto& l) { l[2].sTalker = "Charlote"; }); },
     FindingKind::OutOfStep, Language::English, 2},
    {"NarrationInOneLanguageOnly",
     [](Texts& t, Rules&) { Edit(t, Language::Korean, [](auto& l) { l[1].sTalker = "에바"; }); },
     FindingKind::OutOfStep, Language::Korean, 1},
    {"ExtraLineInOneLanguage",
     [](Texts& t, Rules&) {
       Edit(t, Language::English, [](auto& l) {
         // English now has 14 rows against 13. The difference is expected as one finding for the
         // whole script, not for the row that was added.
         l.insert(l.begin() + 2, {0, "Eva", "Mmh."});
         Renumber(l);
       });
     },
     FindingKind::OutOfStep, Language::English, -1},
    {"StagedLineOutsideItsSection",
     [](Texts& t, Rules&) {
       // ch1_1 ends one line early, so its staged line 6 becomes the [end] marker's position.
       EditAll(t, [](auto& l, Language) {
         std::swap(l[6], l[7]);
         Renumber(l);
       });
     },
     FindingKind::Position, std::nullopt, 6},
    {"StagedLineInTheOtherSection",
     [](Texts& t, Rules& r) {
       (void)t;
       r.parts[0].lines.push_back({{11}, LineUse::Staged, {10}});
     },
     FindingKind::Position, std::nullopt, 10},
    {"StagedFirstLineThatCouldMove",
     [](Texts&, Rules& r) {
       // ch1_1 now needs no line past 3, so ch1_2 could begin at 6 and keep its staged 9 off the first line.
       r.parts[0].lines = {{{11}, LineUse::Staged, {3}}, {{12}, LineUse::Moved, {9, 11}}};
       r.parts[0].faces.clear();
     },
     FindingKind::Position, std::nullopt, 9},
    {"WrongSpeakerAtATestedLine",
     [](Texts& t, Rules&) {
       EditAll(t, [](auto& l, Language lang) { l[4].sTalker = Pick(lang, "리사", "リサ", "Lisa"); });
     },
     FindingKind::Talker, std::nullopt, 4},
    {"NarrationWhereTheTestWantsThatSpeaker",
     [](Texts& t, Rules&) { EditAll(t, [](auto& l, Language) { l[10].sTalker = "설명"; }); }, FindingKind::Talker,
     std::nullopt, 10},
    {"OwnNameWhereTheTestSpellsTheCreature",
     [](Texts& t, Rules&) {
       // The name is right for the person, but the row compares spellings and has only the
       // creature's, so the line would not light Lucy.
       EditAll(t, [](auto& l, Language lang) { l[11].sTalker = Pick(lang, "루시", "ルーシー", "Lucy"); });
     },
     FindingKind::Talker, std::nullopt, 11},
    {"SomeoneElseSpeaksWhileLisaIsShownTalking",
     [](Texts& t, Rules&) {
       EditAll(t, [](auto& l, Language lang) { l[5].sTalker = Pick(lang, "에바", "エヴァ", "Eva"); });
     },
     FindingKind::Talker, std::nullopt, 5},
    {"LisaSpeaksWhileShownListening",
     [](Texts& t, Rules&) {
       EditAll(t, [](auto& l, Language lang) { l[6].sTalker = Pick(lang, "리사", "リサ", "Lisa"); });
     },
     FindingKind::Talker, std::nullopt, 6},
    {"EnglishLineTooLong",
     [](Texts& t, Rules&) {
       Edit(t, Language::English, [](auto& l) {
         // 90 characters, against the default English limit of 80.
         l[2].sTalk = "Up you get, Your Highness, the sun is up, the birds are singing and your porridge is cold.";
       });
     },
     FindingKind::Length, Language::English, 2},
    {"KoreanLineTooLong",
     [](Texts& t, Rules&) {
       Edit(t, Language::Korean, [](auto& l) {
         // 46 characters with spaces and punctuation, against the default Korean limit of 40.
         l[2].sTalk = "일어나십시오, 공주님. 해가 중천에 떴고 새들이 노래하며 죽은 벌써 다 식었습니다.";
       });
     },
     FindingKind::Length, Language::Korean, 2},
    {"BrokenRowTooWideForTheBox",
     [](Texts& t, Rules&) {
       // 36 characters in all, but the first row alone needs more than one row of the box.
       Edit(t, Language::Japanese,
            [](auto& l) { l[3].sTalk = "あと五分だけ寝かせてください、お願いします先生……\n本当に。"; });
     },
     FindingKind::Length, Language::Japanese, 3},
    {"TooManyLineBreaks",
     [](Texts& t, Rules&) { Edit(t, Language::Japanese, [](auto& l) { l[3].sTalk = "あと\n五分\nだけ……"; }); },
     FindingKind::Length, Language::Japanese, 3},
    {"EmptyText", [](Texts& t, Rules&) { Edit(t, Language::English, [](auto& l) { l[9].sTalk = "  "; }); },
     FindingKind::Empty, Language::English, 9},
    {"EmptyTalker", [](Texts& t, Rules&) { EditAll(t, [](auto& l, Language) { l[1].sTalker = ""; }); },
     FindingKind::Empty, std::nullopt, 1},
    {"LineBetweenSections",
     [](Texts& t, Rules&) {
       EditAll(t, [](auto& l, Language) {
         // The new row falls between the [end] at 7 and the [start], which moves to 9. That also
         // pushes ch1_2 off the positions the rules name, but only the Stray finding is asked for
         // here.
         l.insert(l.begin() + 8, {0, "설명", "..."});
         Renumber(l);
       });
     },
     FindingKind::Stray, std::nullopt, 8},
    {"NumberIsNotThePosition", [](Texts& t, Rules&) { Edit(t, Language::Korean, [](auto& l) { l[4].iNumber = 40; }); },
     FindingKind::Number, Language::Korean, 4},
};

INSTANTIATE_TEST_SUITE_P(Faults, BrokenScript, testing::ValuesIn(kBrokenCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Widths, not character counts, decide a row: Hangul and spaces are narrower than kanji, so a Korean
// row of 28 characters still fits where 26 kanji do not.
TEST(StoryCheck, RowsAreMeasuredByWidth) {
  // Both new lines have 31 characters without the break, under the limit of 40, and one break
  // each, so only the row width can make a Length finding. At one em per character the Japanese
  // first row is 26 em wide, over the 22.2 allowed.
  Texts texts = CleanTexts();
  Edit(texts, Language::Korean,
       [](auto& l) { l[3].sTalk = "그럼 이제 거래 얘기는 그만! 상어를 잡아간 놈들을\n찾자."; });
  Edit(texts, Language::Japanese,
       [](auto& l) { l[3].sTalk = "私はティリアンに仕えてはいない。仕えるのは仲間だけ。\nそれだけ。"; });
  const Report r = Check(MiniRules(), texts);
  auto lengthAt = [&](Language lang) {
    return std::any_of(r.findings.begin(), r.findings.end(), [&](const Finding& f) {
      return f.kind == FindingKind::Length && f.language == lang && f.position == 3;
    });
  };
  EXPECT_FALSE(lengthAt(Language::Korean)) << Dump(r);
  EXPECT_TRUE(lengthAt(Language::Japanese)) << Dump(r);
}

// Writers jump to the file line, so it comes first and is one past the line position.
TEST(StoryCheck, FindingsNameFileLineThenPositionAndLanguage) {
  EXPECT_EQ(FormatFinding({FindingKind::Talker, "Part1DataE.tsv", Language::English, 107, "wrong speaker"}),
            "Part1DataE.tsv:108: line 107 (English): wrong speaker [talker]");
  // With position -1 both the file line and the "line N" part are left out, and the language
  // follows the file name directly.
  EXPECT_EQ(FormatFinding({FindingKind::Missing, "Part2DataJ.tsv", Language::Japanese, -1, "missing"}),
            "Part2DataJ.tsv: (Japanese): missing [missing]");
}

// Exit code 1 shows that the check ran to its end and reported findings; input that cannot be read
// at all gives 2.
TEST(StoryCheck, MalformedRowsAndBadBytesAreReportedNotFatal) {
  const Rules rules = MiniRules();
  const Report r = CheckFolder(kFixtures / "malformed", rules);
  EXPECT_EQ(ExitCode(r), 1);
  auto has = [&](FindingKind kind, int position) {
    return std::any_of(r.findings.begin(), r.findings.end(), [&](const Finding& f) {
      return f.kind == kind && f.position == position && f.language == Language::English;
    });
  };
  EXPECT_TRUE(has(FindingKind::Parse, 3)) << Dump(r);
  EXPECT_TRUE(has(FindingKind::Encoding, 5)) << Dump(r);
  // The broken row still holds its position: the other languages stay in step everywhere else.
  EXPECT_FALSE(has(FindingKind::OutOfStep, -1)) << Dump(r);
}

// A script with only some of its languages is a fault, while one absent in all three may simply
// not be written yet. The "partial" folder lacks two languages, which gives the two findings.
TEST(StoryCheck, MissingLanguagesAreFindingsButAMissingScriptIsANote) {
  const Rules rules = MiniRules();
  const Report partial = CheckFolder(kFixtures / "partial", rules);
  EXPECT_EQ(ExitCode(partial), 1);
  EXPECT_EQ(std::count_if(partial.findings.begin(), partial.findings.end(),
                          [](const Finding& f) { return f.kind == FindingKind::Missing; }),
            2)
      << Dump(partial);

  Rules two = rules;
  // The added part is a copy with only its asset name changed, so it differs from the first just
  // in having no files in the folder.
  two.parts.push_back(rules.parts.front());
  two.parts.back().asset = "NotWrittenYet";
  const Report clean = CheckFolder(kFixtures / "clean", two);
  EXPECT_EQ(ExitCode(clean), 0) << Dump(clean);
  EXPECT_TRUE(std::any_of(clean.notes.begin(), clean.notes.end(),
                          [](const std::string& n) { return n.starts_with("NotWrittenYet"); }));

  Report strict;
  // Empty braces pass no text for any language. With the option set, the wholly absent script is
  // no longer a mere note but gives three findings, as many as there are languages.
  CheckPart(two, two.parts.back(), {}, Options{true}, strict);
  EXPECT_EQ(strict.findings.size(), 3u);
}

TEST(StoryCheck, UnreadableInputExitsWithTwo) {
  // Three ways to give a wrong path: a folder that does not exist, a file in place of a folder,
  // and a folder whose scripts lie only in its subfolders.
  EXPECT_EQ(ExitCode(CheckFolder(kFixtures / "no-such-folder", MiniRules())), 2);
  EXPECT_EQ(ExitCode(CheckFolder(kFixtures / "clean" / "MiniDataK.tsv", MiniRules())), 2);
  // A folder without any script of the rules is a wrong path, not a clean result.
  EXPECT_EQ(ExitCode(CheckFolder(kFixtures, MiniRules())), 2);
}

// The game's tables are copied by hand; a slip shows as a section that must start before the last one
// ended, or a line named for a stage code no section carries.
TEST(GameRules, EverySectionCanHoldItsLines) {
  for (const PartRules& part : GameRules().parts) {
    std::map<int, std::pair<int, int>> range;  // stage → lowest and highest named position
    for (const NamedLines& nl : part.lines) {
      ASSERT_FALSE(nl.stages.empty());
      for (int st : nl.stages)
        EXPECT_TRUE(
            std::any_of(part.sections.begin(), part.sections.end(), [&](const Section& s) { return s.stage == st; }))
            << part.asset << ": no section for stage code " << st;
      // A row shared by two stages does not say which section holds a line, so it cannot narrow
      // the range of either.
      if (nl.stages.size() != 1) continue;
      for (int p : nl.positions) {
        // The first position of a stage sets both ends of its range and later ones widen it: 5, 3,
        // 6 gives (5,5), then (3,5), then (3,6).
        auto [it, fresh] = range.try_emplace(nl.stages.front(), p, p);
        if (!fresh) it->second = {std::min(it->second.first, p), std::max(it->second.second, p)};
      }
    }
    // Starting at -1 asks the first section's lowest named line to be at least 2: row 0 is its
    // [start] and row 1 its first line.
    int previousHighest = -1;
    for (const Section& sec : part.sections) {
      auto it = range.find(sec.stage);
      if (it == range.end()) continue;
      // Two rows must fit between sections, the [end] of one and the [start] of the next. If the
      // highest named line so far is 6, they take 7 and 8, and the next section's lowest may be 9
      // at the earliest.
      EXPECT_GT(it->second.first, previousHighest + 2)
          << part.asset << ": " << sec.tag << " overlaps the section before";
      previousHighest = it->second.second;
    }
  }
}

TEST(GameRules, EarliestFirstLinesOfPart1) {
  // Each result is the last needed line of the section before plus 3, for its [end], the next
  // [start] and the first line: 104 leads to 105, 106 and 107. Stage 0 has nothing before it, so
  // its first line follows the [start] at 0.
  const auto earliest = EarliestFirstLines(GameRules().parts.front());
  EXPECT_EQ(earliest.at(0), 1);
  EXPECT_EQ(earliest.at(12), 107);  // after ch1_1's last staged line 104
  EXPECT_EQ(earliest.at(32), 231);  // after 228
  EXPECT_EQ(earliest.at(62), 561);  // after 558
}

TEST(GameRules, SpeakerTestNamesAreCastNamesOfTheirLanguage) {
  const Rules& rules = GameRules();
  for (const PartRules& part : rules.parts)
    for (const StageTests& st : part.tests)
      for (const TestRow& row : st.rows)
        for (const std::string& t : row.talkers) {
          if (t == kUnknownTalker) continue;
          // The spelling must belong to the very person the row lights, so another cast member's
          // name fails too. A person may have several cast entries, and a match in any one of them
          // is enough.
          const bool known = std::any_of(rules.cast.begin(), rules.cast.end(), [&](const CastName& c) {
            return c.who == row.who && std::find(c.forms.begin(), c.forms.end(), t) != c.forms.end();
          });
          EXPECT_TRUE(known) << part.asset << ": " << t;
        }
}

}  // namespace
}  // namespace story_check

// What the story scenes expect of the scripts, as data: the sections of each script asset in order, the
// line positions that the staging, highlight and movement tables of the story controllers name, the
// speaker tests with the talker names they compare, and the names of the cast in the three languages.
//
// The checks (story_check.h) read only these tables, so a test can hand them a small made-up rule set
// and a small script that shows one fault.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace story_check {

enum class Language { Korean, Japanese, English };
inline constexpr std::array<Language, 3> kLanguages = {Language::Korean, Language::Japanese, Language::English};

// "K", "J" or "E": the letter that ends the asset name ("Data/Part1DataK").
char LanguageSuffix(Language lang);
const char* LanguageName(Language lang);

// Narration lines carry this talker in the scripts of every language; the name plate is hidden for them.
inline constexpr const char* kNarration = "설명";
inline constexpr const char* kUnknownTalker = "???";

// Everyone who can stand on a name plate. Each fish woman is one person with two names: her creature
// (used in the battle chapters) and her own name (used once she is Eva's friend).
enum class Who {
  Eva,
  Charlotte,
  Lisa,
  Zac,
  Mark,
  Karen,
  Jin,
  Mellisa,
  Kaiser,
  Maya,
  Guard,
  ChiefGuard,
  RedCaptain,
  Redhat,
  Lucy,
  Marsha,
  Mia,
  Sophia,
  Julia,
  Nicole,
};

// One way of writing a person's name, in the three languages, exactly as the speaker tests compare it.
struct CastName {
  Who who;
  std::array<std::string, 3> forms;  // Korean, Japanese, English
};

// How a line position is used by the story controllers. Staged and Moved lines run their effect on the
// tap that reaches them, so a section's first line (shown by the set-up or the cover) must not be one.
// Highlighted lines are read by ProcessText, which also runs for a first line; Unreached names lines
// whose effect only an animation could trigger and the tables start none there; they only have to lie
// in the right section.
enum class LineUse { Staged, Moved, Highlighted, Unreached };

// A set of positions that one table gives for one stage code. `stages` has two codes where the table
// row is shared by both steps of a chapter and the row does not say which step the line belongs to.
struct NamedLines {
  std::vector<int> stages;
  LineUse use;
  std::vector<int> positions;
};

// One row of a speaker test: the talker names that light `who`, and the line positions that count as
// `who` whatever their talker. `strict` marks a row that matches only `who` at those positions (Eva at
// line 574): there the table needs that very speaker.
struct TestRow {
  Who who;
  std::vector<std::string> talkers;
  std::vector<int> positions;
  bool strict = false;
};

struct StageTests {
  std::vector<int> stages;
  std::vector<TestRow> rows;
};

// Lines where the staging changes a portrait to its talking or listening face: the talker of a talking
// line is that person, the talker of a listening line is someone else.
struct FaceLines {
  std::vector<int> stages;
  Who who;
  std::vector<int> talking;
  std::vector<int> listening;
};

struct Section {
  int stage;
  std::string tag;
};

// Everything one script asset (in its three languages) must satisfy.
struct PartRules {
  std::string asset;              // "Part1Data": the files are asset + K/J/E + ".tsv"
  std::vector<Section> sections;  // in reading order
  std::vector<NamedLines> lines;
  std::vector<StageTests> tests;
  std::vector<FaceLines> faces;
};

// What fits the dialogue box at phone size: two rows of text in a box about 620 units wide with 28-unit
// Noto Sans CJK, that is about 22 em per row (22 kana or kanji, some 28 Korean syllables with their
// spaces, 45 to 50 English letters). A line without a break wraps by itself, so only its whole length
// counts; a line with a break must fit each of its rows into one row of the box.
struct Limits {
  std::array<int, 3> maxChars = {40, 40, 80};  // Korean, Japanese, English; the break not counted
  double maxRowEm = 22.2;                      // each row of a line with a break
  int maxBreaks = 1;                           // "\n" in one line
};

struct Rules {
  std::vector<CastName> cast;
  std::vector<PartRules> parts;
  Limits limits;
};

// The game's own rules: both script assets, the cast, the dialogue box limits.
const Rules& GameRules();

}  // namespace story_check

// The story script format: what is written reads back unchanged, rows keep their positions, and a
// malformed row is kept and reported rather than dropped.
#include "story/story_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using game::Contents;
using game::StoryData;

namespace {

// Equality in both directions is needed: the rows must match after parsing, and formatting them
// again must give the same text, so neither side can normalise a field unnoticed.
TEST(StoryData, TrickyFieldsSurviveARoundTrip) {
  StoryData d;
  // Row 7 mixes the hard cases: two backslashes, the letter n, a real line break and one
  // backslash. By the escape rules below it is written as four backslashes, n, backslash-n, then
  // two backslashes. The numbers are out of order because rows are kept by position.
  d.Llist = {
      {0, "ch1_1", "[start]"},
      {1, "설명", "비가 내린다.\n성은 조용하다."},
      {2, "エヴァ", "こんにちは、王女様。"},
      {3, "Eva", "C:\\castle\\gate\\"},
      {4, "Eva", "a literal \\n is not a line break"},
      {5, "", ""},
      {6, "Rio", "\\"},
      {7, "Rio", "\\\\n\n\\"},
      {8, "Rio", "  spaces kept  "},
      {-5, "Eva", "\n\n"},
      {2147483647, "ch1_1", "[end]"},
  };
  const std::string text = game::FormatStoryData(d);
  // Eleven rows must give exactly eleven line breaks: one ends each row, and a break inside a
  // field has to be escaped.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(d.Llist.size()))
      << "one file row per line, whatever the text holds";
  std::vector<game::StoryParseError> errors;
  StoryData back = game::ParseStoryData(text, &errors);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front().message;
  ASSERT_EQ(back.Llist.size(), d.Llist.size());
  for (std::size_t i = 0; i < d.Llist.size(); ++i) EXPECT_EQ(back.Llist[i], d.Llist[i]) << "line " << i;
  EXPECT_EQ(game::FormatStoryData(back), text);
}

TEST(StoryData, EscapesAreTheOnesTheFormatDefines) {
  EXPECT_EQ(game::EscapeStoryField("a\nb"), "a\\nb");
  EXPECT_EQ(game::EscapeStoryField("a\\b"), "a\\\\b");
  // Tab separates the fields, so this replacement is lossy, which is why the round trip above has
  // no tab in its rows.
  EXPECT_EQ(game::EscapeStoryField("a\tb"), "a b") << "a tab cannot be held, it becomes a space";
  EXPECT_EQ(game::UnescapeStoryField("a\\nb"), "a\nb");
  // The input holds two backslashes and an n. The pair must be consumed first, leaving a plain n;
  // replacing backslash-n on its own would produce a line break.
  EXPECT_EQ(game::UnescapeStoryField("a\\\\nb"), "a\\nb");
  EXPECT_EQ(game::UnescapeStoryField("end\\"), "end\\") << "a lone backslash at the end stays";
  EXPECT_EQ(game::UnescapeStoryField("a\\tb"), "a\\tb") << "unknown escapes stay as written";
}

TEST(StoryData, FileLineNIsPositionNMinusOne) {
  std::string text;
  // Row i carries number i * 10, so row 108 sits at index 107 with number 1080 and a shifted row
  // shows up at once.
  for (int i = 1; i <= 300; ++i) text += std::to_string(i * 10) + "\tEva\tline on file row " + std::to_string(i) + "\n";
  struct Variant {
    const char* label;
    std::string text;
  };
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const Variant variants[] = {{"LF", text},
                              {"CRLF", crlf},
                              {"no final line break", text.substr(0, text.size() - 1)},
                              {"byte order mark", "\xEF\xBB\xBF" + text}};
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.label);
    std::vector<game::StoryParseError> errors;
    StoryData d = game::ParseStoryData(v.text, &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(d.Llist.size(), 300u);
    for (int n : {1, 2, 108, 300}) {
      EXPECT_EQ(d.Llist[n - 1].iNumber, n * 10);
      EXPECT_EQ(d.Llist[n - 1].sTalk, "line on file row " + std::to_string(n));
    }
  }
}

TEST(StoryData, AMalformedRowKeepsItsPositionAndIsReported) {
  const std::string text =
      "1\tA\tfirst\n"
      "no tabs at all\n"
      "3\tC\tthird\n"
      "x\tD\tnumber is not one\n"
      "5\tE\tfive\textra\n"
      "\n"
      "7\tonly talker\n"
      "8\tH\teighth\n";
  std::vector<game::StoryParseError> errors;
  StoryData d = game::ParseStoryData(text, &errors);
  ASSERT_EQ(d.Llist.size(), 8u);
  // The extra parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(d.Llist[0], (Contents{1, "A", "first"}));
  EXPECT_EQ(d.Llist[2], (Contents{3, "C", "third"}));
  EXPECT_EQ(d.Llist[3].sTalker, "D");
  EXPECT_EQ(d.Llist[3].sTalk, "number is not one");
  EXPECT_EQ(d.Llist[4].iNumber, 5);
  EXPECT_EQ(d.Llist[6].sTalker, "only talker");
  EXPECT_EQ(d.Llist[7], (Contents{8, "H", "eighth"})) << "rows after the mistakes stay where they are";

  std::vector<int> lines;
  for (auto& e : errors) {
    lines.push_back(e.fileLine);
    EXPECT_FALSE(e.message.empty());
  }
  // Lines count from 1: no tabs, a non-numeric number, a third tab, an empty row and a missing
  // field.
  EXPECT_EQ(lines, (std::vector<int>{2, 4, 5, 6, 7}));

  // Without an error list the same rows come out.
  EXPECT_EQ(game::ParseStoryData(text).Llist.size(), 8u);
}

TEST(StoryData, AnEmptyScriptHasNoLines) {
  EXPECT_TRUE(game::ParseStoryData("").Llist.empty());
  EXPECT_EQ(game::FormatStoryData({}), "");
}

}  // namespace

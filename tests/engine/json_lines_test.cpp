// The line of each place in a scene file, by JSON pointer, as the loader's messages report it: keys on
// their own lines, comments and strings that look like structure, escaped keys.
#include "scene/json_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kText = R"({
  "objects": [
    {"name": "A",
     /* a "comment" with { braces ] and a
        second line */
     "components": [
       {"type": "Image", "sprite": "x"}],
     "text": "a \"quoted\" // not a comment {",
     "override": {"Window/Close": {"shown": false}, "a~b": 1}
    },
    // the second object
    {"name": "\u00e9t\u00e9", "pos": [1,
                                       2]}
  ]
})";

struct LineCase {
  // In a JSON pointer the empty string is the whole document, ~1 stands for a slash in a key and
  // ~0 for a tilde.
  const char* pointer;
  int line;
};

// GoogleTest finds this by argument-dependent lookup and prints the pointer when a case fails.
void PrintTo(const LineCase& c, std::ostream* os) { *os << "'" << c.pointer << "'"; }

class JsonLinesTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(JsonLinesTest, FindsTheLineOfEachPlace) {
  eng::JsonLines lines(kText);
  EXPECT_EQ(lines.LineOf(GetParam().pointer), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Places, JsonLinesTest,
    ::testing::Values(LineCase{"", 1}, LineCase{"/objects", 2}, LineCase{"/objects/0", 3},
                      LineCase{"/objects/0/name", 3}, LineCase{"/objects/0/components", 6},
                      LineCase{"/objects/0/components/0", 7}, LineCase{"/objects/0/components/0/sprite", 7},
                      LineCase{"/objects/0/text", 8}, LineCase{"/objects/0/override/Window~1Close/shown", 9},
                      LineCase{"/objects/0/override/a~0b", 9}, LineCase{"/objects/1", 12},
                      LineCase{"/objects/1/pos/1", 13},
                      // A place the file does not have: its nearest enclosing one.
                      LineCase{"/objects/0/components/0/nope/deeper", 7}, LineCase{"/objects/7", 2}));

TEST(JsonLines, KeysAreDecodedAsTheParserDecodesThem) {
  // The doubled backslashes leave JSON escapes in the text. The last key is a surrogate pair that
  // has to become one code point, U+1F600, which is the four UTF-8 bytes looked up below.
  eng::JsonLines lines("{\n\"\\u00e9t\\u00e9\": 1,\n\"a\\\"b\": 2,\n\"\\ud83d\\ude00\": 3}");
  EXPECT_EQ(lines.LineOf("/\xC3\xA9t\xC3\xA9"), 2);
  EXPECT_EQ(lines.LineOf("/a\"b"), 3);
  EXPECT_EQ(lines.LineOf("/\xF0\x9F\x98\x80"), 4);
}

TEST(JsonLines, TextThatEndsEarlyKnowsWhatItSaw) {
  eng::JsonLines lines("{\"a\": [1,\n2,\n");
  EXPECT_EQ(lines.LineOf("/a/1"), 2);
  // Element 5 was never reached, so the answer is the line of the array itself.
  EXPECT_EQ(lines.LineOf("/a/5"), 1);
  // Lines count from 1, so 0 means not even a root was found.
  EXPECT_EQ(eng::JsonLines("").LineOf(""), 0);
}

TEST(JsonLines, PointersEscapeSlashesAndTildes) {
  // Unescaped, the slash would split this one key into two steps.
  EXPECT_EQ(eng::PointerJoin("/override", "Window/Close"), "/override/Window~1Close");
  EXPECT_EQ(eng::PointerJoin("", "a~b"), "/a~0b");
  EXPECT_EQ(eng::PointerJoin("/objects", 3), "/objects/3");
}

}  // namespace

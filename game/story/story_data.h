// A story script: every line of one Part's dialogue in one language, in reading order.
//
// Scripts are tab-separated text, one row per line (see docs/assets.md). The row's position in the file
// is the line position that the staging tables of the story scenes use, so the parser never skips or
// merges rows: a malformed row still occupies its position and is reported, never dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One line of a script. A marker line carries a section tag in sTalker and "[start]" or "[end]" in sTalk.
struct Contents {
  std::int32_t iNumber = 0;
  std::string sTalker;
  std::string sTalk;

  bool operator==(const Contents&) const = default;
};

struct StoryData {
  std::vector<Contents> Llist;
};

// A problem found while parsing, with the 1-based file line it was found on.
struct StoryParseError {
  int fileLine = 0;
  std::string message;
};

// Parses a script. Every file row becomes one line of the result, in order; a trailing newline at the
// end of the file does not add an empty line. Rows that cannot be read fully are kept (with what could
// be read) and reported in `errors` when it is given.
StoryData ParseStoryData(std::string_view text, std::vector<StoryParseError>* errors = nullptr);

// Writes a script in the same format; ParseStoryData(FormatStoryData(d)) gives d back for every text
// without tabs or carriage returns (the format cannot hold them: tabs become spaces, returns go).
std::string FormatStoryData(const StoryData& data);

// Escapes a text field: line breaks become \n, backslashes \\; tabs (which the format cannot hold)
// become spaces.
std::string EscapeStoryField(std::string_view raw);
std::string UnescapeStoryField(std::string_view escaped);

}  // namespace game

// Fuzzes the story script parser (game/story/story_data.h) with any text. Checked:
// - every row of the file is one line of the result, in order (the staging tables count on it);
// - every error names a row that exists;
// - writing the result and reading it again gives it back, with the two things the format cannot
//   hold changed as FormatStoryData says (tabs become spaces, carriage returns go).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "story/story_data.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "story_fuzzer: %s\n", what);
  std::abort();
}

std::string Writable(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '\r') out += c == '\t' ? ' ' : c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<game::StoryParseError> errors;
  game::StoryData d = game::ParseStoryData(text, &errors);

  std::string_view body = text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
  std::size_t rows = 0;
  for (char c : body) rows += c == '\n';
  if (!body.empty() && body.back() != '\n') ++rows;
  if (d.Llist.size() != rows) Fail("a row was skipped or merged");
  for (const game::StoryParseError& e : errors)
    if (e.fileLine < 1 || static_cast<std::size_t>(e.fileLine) > rows) Fail("an error names no row");
  if (!(game::ParseStoryData(text).Llist == d.Llist)) Fail("the errors changed what was read");

  game::StoryData again = game::ParseStoryData(game::FormatStoryData(d));
  if (again.Llist.size() != d.Llist.size()) Fail("a written script has another number of lines");
  for (std::size_t i = 0; i < d.Llist.size(); ++i) {
    const game::Contents& a = d.Llist[i];
    const game::Contents& b = again.Llist[i];
    if (b.iNumber != a.iNumber || b.sTalker != Writable(a.sTalker) || b.sTalk != Writable(a.sTalk))
      Fail("a written line reads back differently");
  }
  return 0;
}

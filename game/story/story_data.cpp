/*
 * Converts script text to StoryData and back, one row per Contents. Parsing splits the text into
 * rows and fields first and unescapes afterwards, while formatting escapes each field before
 * joining, so a line break inside a talk never splits its row. Nothing is kept between calls.
 */
#include "story/story_data.h"

#include <charconv>

namespace game {

std::string EscapeStoryField(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += ' ';
        break;
      case '\r':
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string UnescapeStoryField(std::string_view escaped) {
  std::string out;
  out.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    // Pairs are consumed left to right, so an escaped backslash followed by n decodes to a
    // backslash and an n, not a line break. A lone trailing backslash or an unknown pair such as
    // \x stays as written.
    if (c == '\\' && i + 1 < escaped.size()) {
      char n = escaped[i + 1];
      if (n == 'n') {
        out += '\n';
        ++i;
        continue;
      }
      if (n == '\\') {
        out += '\\';
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

StoryData ParseStoryData(std::string_view text, std::vector<StoryParseError>* errors) {
  StoryData data;
  auto report = [&](int line, std::string msg) {
    if (errors) errors->push_back({line, std::move(msg)});
  };
  // A UTF-8 byte order mark from an editor would otherwise become part of the first number.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int fileLine = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view row = text.substr(pos, end - pos);
    pos = end + 1;
    ++fileLine;
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);

    Contents line;
    std::size_t t1 = row.find('\t');
    // A missing first tab is passed on as npos, because npos + 1 would wrap to 0 and search from
    // the row's start.
    std::size_t t2 = t1 == std::string_view::npos ? t1 : row.find('\t', t1 + 1);
    if (t2 == std::string_view::npos) {
      report(fileLine, "expected three tab-separated fields (number, talker, text)");
      if (t1 != std::string_view::npos) line.sTalker = UnescapeStoryField(row.substr(t1 + 1));
      data.Llist.push_back(std::move(line));
      continue;
    }
    std::string_view num = row.substr(0, t1);
    auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), line.iNumber);
    // from_chars stops at the first non-digit without an error, so "12x" is caught only by the ptr
    // test; its partial 12 is then reset to 0.
    if (ec != std::errc() || ptr != num.data() + num.size()) {
      report(fileLine, "the first field is not a whole number: '" + std::string(num) + "'");
      line.iNumber = 0;
    }
    // Extra tabs stay in the talk, so the row is reported but loses no text.
    std::string_view talk = row.substr(t2 + 1);
    if (talk.find('\t') != std::string_view::npos) report(fileLine, "more than three fields");
    line.sTalker = UnescapeStoryField(row.substr(t1 + 1, t2 - t1 - 1));
    line.sTalk = UnescapeStoryField(talk);
    data.Llist.push_back(std::move(line));
  }
  return data;
}

std::string FormatStoryData(const StoryData& data) {
  std::string out;
  for (const Contents& c : data.Llist) {
    out += std::to_string(c.iNumber);
    out += '\t';
    out += EscapeStoryField(c.sTalker);
    out += '\t';
    out += EscapeStoryField(c.sTalk);
    out += '\n';
  }
  return out;
}

}  // namespace game

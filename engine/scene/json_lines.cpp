/*
 * Maps JSON pointers to line numbers in one pass over the text and answers lookups from that map.
 * Scanner descends through Value, Object and Array, building each child's pointer with
 * PointerJoin, while one shared position and line counter move forward. A false from any of them
 * unwinds the whole scan, leaving the lines recorded so far. LineOf then needs neither the text
 * nor the scanner.
 */
#include "scene/json_lines.h"

#include <cstdint>

namespace eng {

std::string PointerJoin(std::string_view base, std::string_view key) {
  std::string out(base);
  out += '/';
  // Escaping one character at a time keeps keys distinct: "a/b" becomes "a~1b", while a literal
  // "a~1b" becomes "a~01b".
  for (char ch : key) {
    if (ch == '~')
      out += "~0";
    else if (ch == '/')
      out += "~1";
    else
      out += ch;
  }
  return out;
}

std::string PointerJoin(std::string_view base, std::size_t index) {
  return std::string(base) + "/" + std::to_string(index);
}

namespace {

// Writes a code point as one to four bytes, six bits in each byte after the first. 0xE9 takes the
// second branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A recursive walk over text the JSON parser has already accepted; every step checks the end of the
// text so that anything unexpected only ends the scan early.
class Scanner {
 public:
  Scanner(std::string_view text, std::map<std::string, int, std::less<>>& lines) : text_(text), lines_(lines) {}

  void Run() {
    SkipSpace();
    Value("", 0);
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The '\0' at the end matches none of the characters the callers test for, so they need no end
  // check of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  // Going forward through here alone keeps line_ right, since each newline passed is counted once.
  void Advance() {
    if (!AtEnd() && text_[pos_++] == '\n') ++line_;
  }

  void SkipSpace() {
    while (!AtEnd()) {
      char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Advance();
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (!AtEnd() && text_[pos_] != '\n') Advance();
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
        Advance();
        Advance();
        while (!AtEnd() && !(text_[pos_] == '*' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/')) Advance();
        Advance();
        Advance();
      } else {
        return;
      }
    }
  }

  // Reads a string starting at its opening quote; false when the text ends inside it.
  bool String(std::string* out) {
    Advance();  // the opening quote
    while (!AtEnd()) {
      char c = text_[pos_];
      if (c == '"') {
        Advance();
        return true;
      }
      if (c != '\\') {
        if (out) *out += c;
        Advance();
        continue;
      }
      Advance();
      if (AtEnd()) return false;
      char e = text_[pos_];
      Advance();
      if (!out) {
        continue;
      }
      switch (e) {
        case 'n':
          *out += '\n';
          break;
        case 't':
          *out += '\t';
          break;
        case 'r':
          *out += '\r';
          break;
        case 'b':
          *out += '\b';
          break;
        case 'f':
          *out += '\f';
          break;
        case 'u': {
          std::uint32_t cp = Hex4();
          if (cp >= 0xD800 && cp < 0xDC00 && Peek() == '\\') {
            std::size_t save = pos_;
            Advance();
            if (Peek() == 'u') {
              Advance();
              std::uint32_t low = Hex4();
              if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
              } else {
                // The second escape is no low half, so the scan goes back to its backslash and the
                // loop decodes it on its own. The line count needs no undoing, as an accepted
                // escape holds no newline.
                pos_ = save;
              }
            } else {
              pos_ = save;
            }
          }
          AppendUtf8(*out, cp);
          break;
        }
        default:
          *out += e;
          break;  // \" \\ \/
      }
    }
    return false;
  }

  // Reads up to four hex digits, fewer when the text ends; "00e9" gives 0xE9.
  std::uint32_t Hex4() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4 && !AtEnd(); ++i) {
      char c = text_[pos_];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<std::uint32_t>(c - 'A' + 10);
      Advance();
    }
    return v;
  }

  // A value at `pointer`; its line is recorded unless its member key already gave one.
  bool Value(const std::string& pointer, int depth) {
    // The depth limit bounds the recursion, and with it the stack, on deeply nested text.
    if (AtEnd() || depth > 256) return false;
    lines_.emplace(pointer, line_);
    char c = Peek();
    if (c == '{') return Object(pointer, depth);
    if (c == '[') return Array(pointer, depth);
    if (c == '"') return String(nullptr);
    // A number, true, false or null: up to the next delimiter.
    std::size_t start = pos_;
    while (!AtEnd()) {
      char d = text_[pos_];
      if (d == ',' || d == '}' || d == ']' || d == ' ' || d == '\t' || d == '\r' || d == '\n' || d == '/') break;
      Advance();
    }
    return pos_ > start;
  }

  bool Object(const std::string& pointer, int depth) {
    Advance();  // {
    SkipSpace();
    if (Peek() == '}') {
      Advance();
      return true;
    }
    while (!AtEnd()) {
      SkipSpace();
      if (Peek() != '"') return false;
      int keyLine = line_;
      std::string key;
      if (!String(&key)) return false;
      std::string child = PointerJoin(pointer, key);
      // This must come before Value, whose emplace would otherwise record the value's line. Plain
      // assignment means that a repeated key takes the line of its last appearance.
      lines_[child] = keyLine;
      SkipSpace();
      if (Peek() != ':') return false;
      Advance();
      SkipSpace();
      if (!Value(child, depth + 1)) return false;
      SkipSpace();
      if (Peek() == ',') {
        Advance();
        continue;
      }
      if (Peek() == '}') {
        Advance();
        return true;
      }
      return false;
    }
    return false;
  }

  bool Array(const std::string& pointer, int depth) {
    Advance();  // [
    SkipSpace();
    if (Peek() == ']') {
      Advance();
      return true;
    }
    // The continue after a comma still runs ++i, so elements are numbered from 0 as JSON pointers
    // count them.
    for (std::size_t i = 0; !AtEnd(); ++i) {
      SkipSpace();
      if (!Value(PointerJoin(pointer, i), depth + 1)) return false;
      SkipSpace();
      if (Peek() == ',') {
        Advance();
        continue;
      }
      if (Peek() == ']') {
        Advance();
        return true;
      }
      return false;
    }
    return false;
  }

  std::string_view text_;
  std::map<std::string, int, std::less<>>& lines_;
  std::size_t pos_ = 0;
  // Counting from 1 leaves 0 free for LineOf to mean unknown.
  int line_ = 1;
};

}  // namespace

JsonLines::JsonLines(std::string_view text) { Scanner(text, lines_).Run(); }

int JsonLines::LineOf(std::string_view pointer) const {
  // Drops the last segment until something matches: "/objects/3/sprite", then "/objects/3",
  // "/objects" and finally the root, "". A pointer without a slash goes straight to the root, so
  // the loop ends for any input.
  while (true) {
    if (auto it = lines_.find(pointer); it != lines_.end()) return it->second;
    if (pointer.empty()) return 0;
    std::size_t slash = pointer.rfind('/');
    pointer = slash == std::string_view::npos ? std::string_view() : pointer.substr(0, slash);
  }
}

}  // namespace eng

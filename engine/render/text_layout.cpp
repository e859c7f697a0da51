/*
 * Opens the fonts, wraps UTF-8 text into lines and measures the result. A draw command becomes a
 * pixel key in PixelKey; PixelHeight then combines the line count from Lines with a remembered
 * font height, and Lines calls WrapLines only for a key it does not hold. Both caches outlive
 * ReleaseFonts, so text laid out before can be measured while the faces are closed. Font hands out
 * one shared face a weight, so a pointer from it holds the size last asked for and dies with
 * ReleaseFonts.
 */
#include "render/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/diag.h"

namespace eng {

// --- font files --------------------------------------------------------------------------------------------

std::string FindFontFile(bool bold) {
  const char* regular[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                           "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
  const char* heavy[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                         "/usr/share/fonts/opentype/noto/NotoSansCJK-Black.ttc",
                         "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  std::error_code ec;
  // The order is the order of preference. With the error_code overload a path that cannot be
  // examined counts as absent instead of throwing.
  for (const char* f : bold ? heavy : regular)
    if (std::filesystem::exists(f, ec)) return f;
  // Without a bold file the regular list is tried; that call has bold false, so the recursion ends
  // there.
  if (bold) return FindFontFile(false);
  return "";
}

// --- layout -----------------------------------------------------------------------------------------

TextLayout::~TextLayout() {
  for (Face& f : faces_)
    if (f.font) TTF_CloseFont(f.font);
}

void TextLayout::ReleaseFonts() {
  for (Face& f : faces_) {
    if (f.font) TTF_CloseFont(f.font);
    // This clears `tried` as well, which is what lets the next Font call search and open the file
    // again.
    f = {};
  }
}

TTF_Font* TextLayout::Font(int pixelSize, bool bold) {
  ++fontUses_;
  // One face a weight, set to the size asked for: every open face of the CJK font holds megabytes of
  // its tables, while changing the size only costs the glyphs cached at the old one.
  Face& face = faces_[bold ? 1 : 0];
  if (!face.tried) {
    // Set before the attempt, so a failed search is made and reported once, not every frame.
    face.tried = true;
    std::string file = FindFontFile(bold);
    face.font = file.empty() ? nullptr : TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (!face.font) ReportMissing("font", file.empty() ? "Noto Sans CJK (fonts-noto-cjk)" : file);
    face.size = pixelSize;
  }
  // TTF_SetFontSize returns 0 on success. The size is recorded only then, so a failed change is
  // tried again on the next call.
  if (face.font && face.size != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0) face.size = pixelSize;
  return face.font;
}

TextKey TextLayout::PixelKey(const DrawCommand& d, float scale) {
  TextKey key = d.text;
  key.pixelSize = std::max(1, static_cast<int>(std::lround(d.fontSize * scale)));
  // Cut down rather than rounded, so that lines do not exceed the box: a width of 101 at scale 1.5
  // gives 151. Zero turns wrapping off.
  key.wrapWidth = d.wrap && d.w > 0 ? static_cast<int>(d.w * scale) : 0;
  key.outline = key.outlineRgba ? std::max(1, static_cast<int>(std::lround(d.outlineWidth * scale))) : 0;
  return key;
}

int TextLayout::LineHeight(TTF_Font* font, float lineSpacing) { return LineHeight(TTF_FontHeight(font), lineSpacing); }

int TextLayout::LineHeight(int fontHeight, float lineSpacing) {
  // A spacing of 1.25 gives 1.1 times the font height: a height of 40 becomes 44, and with a
  // spacing of 1 it becomes 35.
  return static_cast<int>(std::lround(fontHeight * lineSpacing / 1.25f * 1.1f));
}

const std::vector<std::string>& TextLayout::Lines(const TextKey& key) {
  static const std::vector<std::string> none;
  // Outline and line spacing are left out because they do not move the line breaks; texts
  // differing only in those share an entry.
  auto id = std::make_tuple(key.text, key.pixelSize, key.bold, key.wrapWidth);
  auto it = wrapped_.find(id);
  if (it == wrapped_.end()) {
    TTF_Font* font = Font(key.pixelSize, key.bold);
    // Nothing is cached here, so the text is laid out properly if a font opens later.
    if (!font) return none;
    // A long story shows thousands of lines; the ones not laid out lately are forgotten.
    if (wrapped_.size() >= 4096) {
      std::vector<long> ages;
      ages.reserve(wrapped_.size());
      for (auto& [_, w] : wrapped_) ages.push_back(w.lastUsed);
      // Each use gets its own number from uses_, so the ages are distinct: of 4096 entries the
      // 2048 below the median go and 2048 stay.
      std::nth_element(ages.begin(), ages.begin() + static_cast<long>(ages.size() / 2), ages.end());
      long median = ages[ages.size() / 2];
      std::erase_if(wrapped_, [median](const auto& e) { return e.second.lastUsed < median; });
    }
    it = wrapped_.emplace(id, Wrapped{WrapLines(font, key.text, key.wrapWidth), 0}).first;
  }
  it->second.lastUsed = ++uses_;
  return it->second.lines;
}

int TextLayout::PixelHeight(const TextKey& key) {
  // Lists measure their entries every frame: the lines and the font's height are remembered, so that
  // measuring what is laid out already needs no font.
  auto h = fontHeights_.find({key.pixelSize, key.bold});
  if (h == fontHeights_.end()) {
    TTF_Font* font = Font(key.pixelSize, key.bold);
    if (!font) return 0;
    h = fontHeights_.emplace(std::make_pair(key.pixelSize, key.bold), TTF_FontHeight(font)).first;
  }
  int lines = static_cast<int>(Lines(key).size());
  // WrapLines returns at least one line even for empty text, so zero lines means there was no
  // font.
  if (lines == 0) return 0;
  // The outline is added once above and once below the block, not for each line: two lines of 44
  // with an outline of 3 make 94.
  return std::max(1, LineHeight(h->second, key.lineSpacing) * lines) + key.outline * 2;
}

float TextLayout::MeasureHeight(const DrawCommand& text) {
  // Needed because an empty text would otherwise measure as one line.
  if (text.text.text.empty()) return 0;
  float scale = pixelsPerUnit_ > 0 ? pixelsPerUnit_ : 1;
  return static_cast<float>(PixelHeight(PixelKey(text, scale))) / scale;
}

namespace {
// Length in bytes of the UTF-8 sequence starting with byte c.
int Utf8Len(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1; }
// Bytes E3 81 82 give 3, then 0xC1, then 0x3042. A sequence cut off by the end of the string
// yields its lead byte, so nothing is read past the end.
unsigned DecodeUtf8(const std::string& s, std::size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int n = Utf8Len(c);
  if (i + static_cast<std::size_t>(n) > s.size()) return c;
  unsigned cp = n == 1 ? c : n == 2 ? c & 0x1f : n == 3 ? c & 0x0f : c & 0x07;
  for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3f);
  return cp;
}
// Japanese and Chinese run without spaces, so a line may break before any of their characters;
// Korean separates words with spaces and breaks there, like English.
bool BreaksAnywhere(unsigned cp) {
  // Hangul syllables (0xac00 to 0xd7a3) fall between these ranges, which leaves Korean to break at
  // spaces.
  return (cp >= 0x3040 && cp <= 0x30ff) || (cp >= 0x3400 && cp <= 0x9fff) || (cp >= 0xf900 && cp <= 0xfaff) ||
         (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x3000 && cp <= 0x303f);
}
// Closing punctuation stays with the text before it.
bool NoBreakBefore(unsigned cp) {
  switch (cp) {
    case 0x3001:
    case 0x3002:
    case 0xff0c:
    case 0xff0e:
    case 0xff01:
    case 0xff1f:
    case 0x300d:
    case 0x300f:
    case 0xff09:
    case 0x30fc:
    case 0x3063:
    case 0x30c3:
    case 0x2026:
    case '.':
    case ',':
    case '!':
    case '?':
      return true;
    default:
      return false;
  }
}
}  // namespace

std::vector<std::string> TextLayout::WrapLines(TTF_Font* font, const std::string& text, int wrapWidth) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // `<=` lets a text ending in a line break produce its last, empty line: "a\n" gives "a" and "".
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    start = nl == std::string::npos ? text.size() + 1 : nl + 1;
    if (wrapWidth <= 0) {
      lines.push_back(para);
      continue;
    }
    std::string line;
    std::size_t lastBreak = std::string::npos;  // byte offset in `line` where it may break
    std::size_t i = 0;
    while (i < para.size()) {
      int n = Utf8Len(static_cast<unsigned char>(para[i]));
      unsigned cp = DecodeUtf8(para, i);
      std::string ch = para.substr(i, static_cast<std::size_t>(n));
      // lastBreak is the latest place to cut. A character that may not start a line leaves the
      // earlier place standing, so the character before it moves down with it.
      if (cp == ' ')
        lastBreak = line.size();
      else if (BreaksAnywhere(cp) && !NoBreakBefore(cp) && !line.empty())
        lastBreak = line.size();
      std::string trial = line + ch;
      int w = 0, h = 0;
      TTF_SizeUTF8(font, trial.c_str(), &w, &h);
      // A single character wider than wrapWidth is still placed on an empty line; otherwise the
      // loop would cut without end.
      if (w > wrapWidth && !line.empty()) {
        if (lastBreak != std::string::npos && lastBreak > 0) {
          std::string rest = line.substr(lastBreak);
          lines.push_back(line.substr(0, lastBreak));
          // After a cut at a space the rest starts with that space. With room for four equal
          // characters, "ab cd" overflows at d: "ab" is pushed, " c" becomes "c", and d joins it.
          if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
          line = rest;
        } else {
          lines.push_back(line);
          line.clear();
        }
        lastBreak = std::string::npos;
        if (cp == ' ' && line.empty()) {
          i += static_cast<std::size_t>(n);
          continue;
        }
      }
      line += ch;
      i += static_cast<std::size_t>(n);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace eng

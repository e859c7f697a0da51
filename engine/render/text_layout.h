// Text layout: the game's fonts and how a text breaks into lines at a given width. The window's
// renderer rasterises with it, and components measure with it (a list sizes its entries by their
// wrapped height), so the two always agree. It needs the font library only, not a renderer, so it
// measures headless too. Japanese breaks between characters, Korean and English at spaces.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class TextLayout {
 public:
  TextLayout() = default;
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;
  ~TextLayout();

  // Pixels per canvas unit that texts are laid out at: the target's letterbox scale.
  void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // The font at a pixel size, opened once; null (reported once) when no font file is found.
  TTF_Font* Font(int pixelSize, bool bold);
  // The lines of `text` wrapped to `wrapWidth` pixels (0: only at its own line breaks).
  std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int wrapWidth);
  // Pixel distance between the tops of two lines.
  static int LineHeight(TTF_Font* font, float lineSpacing);
  // Height in canvas units of a text of `fontSize` units laid out in a box `width` units wide.
  float MeasureHeight(const std::string& text, float fontSize, bool bold, float lineSpacing, bool wrap, float width);

 private:
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  float pixelsPerUnit_ = 1.5f;
};

// The first readable font of the game's font list (Noto Sans CJK for Korean, Japanese and Latin).
std::string FindFontFile(bool bold);

}  // namespace eng

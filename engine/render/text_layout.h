// Text layout: the game's fonts and how a text breaks into lines at a given width. The window's
// renderer rasterises with it, and components measure with it (a list sizes its entries by their
// wrapped height), so the two always agree: both turn a text's draw command into the same pixel key
// (PixelKey) and take its lines and height from here. It needs the font library only, not a renderer,
// so it measures headless too, at the scale the application sets from the screen's viewport.
// Japanese breaks between characters, Korean and English at spaces.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "render/draw_list.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class TextLayout {
 public:
  TextLayout() = default;
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;
  ~TextLayout();

  // Pixels per canvas unit that texts are laid out at: the scale of the screen's viewport.
  void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // The pixel form of a text command at `scale` pixels per unit: font size, wrap width and outline
  // rounded as the renderer rasterises them.
  static TextKey PixelKey(const DrawCommand& text, float scale);

  // The font set to a pixel size, until the next call asks for another size of the same weight; null
  // (reported once) when no font file is found.
  TTF_Font* Font(int pixelSize, bool bold);
  // The lines of `text` wrapped to `wrapWidth` pixels (0: only at its own line breaks).
  std::vector<std::string> WrapLines(TTF_Font* font, const std::string& text, int wrapWidth);
  // The lines of a keyed text, remembered: a list measures its entries every frame. Valid until the
  // next call; empty when there is no font.
  const std::vector<std::string>& Lines(const TextKey& key);
  // Closes the font faces until a text next needs them: a screen at rest need not keep the megabytes
  // of their tables (reopening one costs a millisecond or two).
  void ReleaseFonts();
  // Grows whenever a font is asked for; unchanged while everything shown is laid out and rasterised.
  long fontUses() const { return fontUses_; }
  // Pixel distance between the tops of two lines.
  static int LineHeight(TTF_Font* font, float lineSpacing);
  static int LineHeight(int fontHeight, float lineSpacing);
  // Pixel height of a keyed text's rasterised block: its lines and the outline above and below.
  int PixelHeight(const TextKey& key);
  // Height in canvas units of a text command as the renderer draws it at this layout's scale, before
  // its object's scale; 0 for an empty text (nothing is drawn) or when no font is found.
  float MeasureHeight(const DrawCommand& text);

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
    bool tried = false;
  };
  Face faces_[2];  // regular, bold
  long fontUses_ = 0;
  std::map<std::pair<int, bool>, int> fontHeights_;  // TTF_FontHeight by pixel size and weight
  struct Wrapped {
    std::vector<std::string> lines;
    long lastUsed = 0;
  };
  std::map<std::tuple<std::string, int, bool, int>, Wrapped> wrapped_;
  long uses_ = 0;
  float pixelsPerUnit_ = 1.5f;
};

// The first readable font of the game's font list (Noto Sans CJK for Korean, Japanese and Latin).
std::string FindFontFile(bool bold);

}  // namespace eng

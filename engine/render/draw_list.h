// What a frame draws, as plain data: a list of pictures, texts and plain rectangles in canvas units,
// backmost first. The scene turns itself into this list (scene/graphic.h); a renderer draws it. Lists
// compare by value, which is how an unchanged screen is told from a changed one.
#pragma once

#include <string>

#include "core/math.h"
#include "platform/sprite.h"

namespace eng {

constexpr float kCanvasWidth = 720;
constexpr float kCanvasHeight = 1280;

struct TextKey {
  std::string text;
  int pixelSize = 0;
  int wrapWidth = 0;  // pixels; 0 = no wrapping
  int align = 1;      // 0 left, 1 centre, 2 right
  bool bold = false;
  int outline = 0;  // pixels
  unsigned outlineRgba = 0;
  float lineSpacing = 1.25f;
  auto operator<=>(const TextKey&) const = default;
};

struct DrawCommand {
  enum class Kind { Sprite, Text, Quad } kind = Kind::Sprite;
  const Sprite* sprite = nullptr;
  TextKey text;
  // Destination in canvas units: centre and size (sizes may be negative for mirrored pictures).
  float cx = 0, cy = 0, w = 0, h = 0;
  // Text placement inside its box: the box, alignment, and the scale the object applies.
  int valign = 1;
  float scaleX = 1, scaleY = 1;
  float fontSize = 0;  // text: canvas units
  bool wrap = false;   // text: wraps inside the box width
  float outlineWidth = 0;
  float fill = 1;
  bool fillVertical = false;
  Color color{};
  bool clipped = false;
  Rect clip{};
  bool operator==(const DrawCommand&) const = default;
};

}  // namespace eng

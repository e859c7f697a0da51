// A text label: wrapped inside its object's rectangle, aligned, optionally outlined. It can tell how
// tall it draws (a list sizes its entries by it), measured exactly as the renderer lays it out.
#pragma once

#include <string>

#include "core/math.h"
#include "scene/graphic.h"
#include "scene/registry.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Graphic {
 public:
  static void Describe(ClassBuilder<Text>& c);

  std::string text;
  float fontSize = 32;  // canvas units
  Color color{};
  HAlign align = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.25f;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // units; 0 draws no outline
  bool raycastTarget = false;

  void SetText(std::string t) { text = std::move(t); }
  // The height the text draws at, in units of its object (before the object's scale): its wrapped
  // lines inside the object's width, and the outline. 0 for an empty text, or in a world without text
  // layout (bare unit-test worlds).
  float MeasuredHeight() const;
  void AppendDraw(const DrawPlace& place, std::vector<DrawCommand>& out) const override;
  bool TakesTouches() const override { return raycastTarget && isEnabled(); }
  Color* colorTarget() override { return &color; }

 private:
  // What the renderer is handed, and what measuring lays out: one description for both.
  DrawCommand Command(const DrawPlace& place) const;
};

}  // namespace eng

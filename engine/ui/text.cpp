/*
 * Loads a label's settings and turns the label into a draw command. AppendDraw queues that command
 * at the place it is given, while MeasuredHeight hands one with a default place to the world's
 * text layout, so drawing and measuring share the same text, size and wrapping.
 */
#include "ui/text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "render/text_layout.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/settings_reader.h"

namespace eng {

namespace {
void ConfigureText(Text& c, Settings& s) {
  s.Read("text", c.text);
  s.Read("size", c.fontSize);
  s.ReadColor("color", c.color);
  s.Read("wrap", c.wrap);
  s.Read("bold", c.bold);
  s.Read("lineSpacing", c.lineSpacing);
  s.Read("raycast", c.raycastTarget);
  s.ReadColor("outline", c.outlineColor);
  s.Read("outlineWidth", c.outlineWidth);
  s.ReadChoice("align", c.align, {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
  s.ReadChoice("valign", c.valign, {{"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}});
}
}  // namespace

void Text::Describe(ClassBuilder<Text>& c) { c.Configure(&ConfigureText); }

namespace {
unsigned PackRgba(const Color& c) {
  // Clamping keeps each channel within its eight bits, and adding 0.5 rounds to nearest: 0.5
  // becomes 128.
  auto b = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}
}  // namespace

DrawCommand Text::Command(const DrawPlace& place) const {
  const Vec2& s = place.scale;
  DrawCommand d;
  d.kind = DrawCommand::Kind::Text;
  d.text.text = text;
  d.text.pixelSize = 0;  // filled in by the renderer for its resolution
  d.text.align = align == HAlign::Left ? 0 : align == HAlign::Center ? 1 : 2;
  d.text.bold = bold;
  d.text.lineSpacing = lineSpacing;
  // Opaque black packs to 255, not 0, so it stays distinct from the 0 used for no outline.
  d.text.outlineRgba = outlineWidth > 0 ? PackRgba(outlineColor) : 0;
  d.valign = valign == VAlign::Top ? 0 : valign == VAlign::Middle ? 1 : 2;
  d.cx = place.position.x;
  d.cy = place.position.y;
  // The size goes in unscaled, with the scale passed separately below.
  d.w = object()->size().x;
  d.h = object()->size().y;
  d.scaleX = s.x;
  d.scaleY = s.y;
  d.fontSize = fontSize;
  d.wrap = wrap;
  d.outlineWidth = outlineWidth;
  d.color = color;
  d.clip = place.clip;
  d.clipped = place.clipped;
  return d;
}

float Text::MeasuredHeight() const {
  TextLayout* layout = world().text();
  if (!layout || text.empty()) return 0;
  return layout->MeasureHeight(Command(DrawPlace{}));
}

void Text::AppendDraw(const DrawPlace& place, std::vector<DrawCommand>& out) const {
  const Vec2& s = place.scale;
  // An empty, almost transparent or flattened label queues no command; a zero scale on one axis is
  // enough.
  if (text.empty() || color.a <= 0.001f || s.x == 0 || s.y == 0) return;
  out.push_back(Command(place));
}

}  // namespace eng

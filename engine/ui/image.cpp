/*
 * Sizes a picture, tints it and turns it into at most one draw command. PlacedSize gives the size
 * before scale and bleeding; BaseSize and AppendDraw both pass it through DrawnRect, so the size
 * reported to others matches what is drawn.
 */
#include "ui/image.h"

#include <nlohmann/json.hpp>

#include "platform/device.h"
#include "platform/resources.h"
#include "render/viewport.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/settings_reader.h"

namespace eng {

namespace {
void ConfigureImage(Image& c, Settings& s) {
  // A plain rectangle is asked for with "sprite": null; a forgotten sprite must not become a white box.
  if (const auto* sprite = s.Find("sprite")) {
    if (sprite->is_null()) {
      c.sprite = nullptr;
      c.solid = true;
    } else if (s.ReadPicture("sprite", c.sprite)) {
      // Clears a plain rectangle set up earlier, so if the sprite is later set to null the picture
      // draws nothing.
      c.solid = false;
    }
  } else if (!s.isOverride()) {
    s.Error("an Image needs \"sprite\": a picture's resource path, or null for a plain rectangle of its colour");
  }
  s.ReadColor("color", c.color);
  s.Read("raycast", c.raycastTarget);
  s.Read("fill", c.fillAmount);
  s.Read("fillVertical", c.fillVertical);
  s.Read("bleed", c.bleed);
}
}  // namespace

void Image::Describe(ClassBuilder<Image>& c) { c.Configure(&ConfigureImage); }

Vec2 Image::PlacedSize() const {
  const Vec2& s = object()->size();
  // Both sides must be set: a size of 100 by 0 is dropped whole in favour of the sprite's.
  if (s.x > 0 && s.y > 0) return s;
  if (sprite) return {sprite->width, sprite->height};
  return s;
}

namespace {
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The rectangle a picture covers on the canvas, grown to cover the screen when it bleeds.
Rect DrawnRect(Vec3 position, Vec2 scale, Vec2 size, bool bleed, const World& world) {
  Rect placed{position.x, position.y, size.x * scale.x, size.y * scale.y};
  const Device* device = world.services().device;
  if (!bleed || !device) return placed;
  return CoverRect(placed, ViewportFor(*device).ScreenInCanvas());
}
}  // namespace

Vec2 Image::BaseSize() const {
  Vec2 size = PlacedSize();
  if (!bleed) return size;
  Vec2 s = object()->WorldScale();
  // The scale is divided out below, so a zero axis must leave first.
  if (s.x == 0 || s.y == 0) return size;
  Rect r = DrawnRect(object()->WorldPosition(), s, size, true, world());
  // The covering rectangle already includes the scale, which a base size must not. With scale 2, a
  // covering width of 300 gives 150.
  return {r.w / s.x, r.h / s.y};
}

void Image::AppendDraw(const DrawPlace& place, std::vector<DrawCommand>& out) const {
  if (!sprite && !solid) return;
  Vec2 size = PlacedSize();
  const Vec2& s = place.scale;
  Color c = Multiply(color, tint);
  if (c.a <= 0.001f || size.x * s.x == 0 || size.y * s.y == 0) return;
  Rect r = DrawnRect(place.position, s, size, bleed, world());
  DrawCommand d;
  d.kind = sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Quad;
  d.sprite = sprite;
  d.cx = r.cx;
  d.cy = r.cy;
  d.w = r.w;
  d.h = r.h;
  d.fill = Clamp01(fillAmount);
  d.fillVertical = fillVertical;
  d.color = c;
  d.clipped = place.clipped;
  d.clip = place.clip;
  // An empty gauge adds no command at all; a fill of 1.3 was clamped to 1 and draws whole.
  if (d.fill > 0) out.push_back(d);
}

}  // namespace eng

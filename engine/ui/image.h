// A picture: a sprite (or, set up without one, a plain rectangle of its colour) drawn on its object's
// rectangle, optionally filled only in part (bars and gauges).
//
// A backdrop `bleed`s: on a screen of another shape than the canvas it grows about its centre, keeping
// its aspect, until it covers the whole screen (the overflow is cut off by the screen's edges), so
// phones and tablets show no black bars. It takes touches on all it covers, as a panel's backdrop must.
#pragma once

#include "core/math.h"
#include "platform/sprite.h"
#include "scene/graphic.h"
#include "scene/registry.h"

namespace eng {

class Image : public Graphic {
 public:
  static void Describe(ClassBuilder<Image>& c);

  const Sprite* sprite = nullptr;
  Color color{};
  bool raycastTarget = true;
  // Part of the picture drawn, from the left (or the bottom when vertical): bars and gauges.
  float fillAmount = 1;
  bool fillVertical = false;
  // Tint the owning button applies (pressed, disabled); multiplied with `color` when drawn.
  Color tint{};
  // Without a sprite, a picture set up with none is a plain rectangle of its colour (backdrops,
  // flashes); one whose sprite is missing draws nothing rather than a white hole.
  bool solid = false;
  // Covers the whole screen (backgrounds and panel backdrops).
  bool bleed = false;

  void SetSprite(const Sprite* s) { sprite = s; }
  void SetAlpha(float a) { color.a = a; }
  // The size drawn before the object's scale: the object's size, else the sprite's; for a bleeding
  // picture, as much more as covering the screen takes.
  Vec2 BaseSize() const override;
  void AppendDraw(const DrawPlace& place, std::vector<DrawCommand>& out) const override;
  bool TakesTouches() const override { return raycastTarget && isEnabled(); }
  Color* colorTarget() override { return &color; }

 private:
  // The placed size before the object's scale, not grown by bleeding.
  Vec2 PlacedSize() const;
};

}  // namespace eng

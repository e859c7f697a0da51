// Where the 720 × 1280 canvas sits on a screen of any shape. The canvas is scaled to fit inside the
// screen less its safe-area insets, and centred there; the rest of the screen is still drawn on (the
// backgrounds bleed into it, see Image's `bleed`). Drawing, touches and text measurement all take
// their numbers from one Viewport, so a tap lands where the picture shows and a text wraps where it
// is drawn.
#pragma once

#include "core/math.h"
#include "platform/device.h"

namespace eng {

class Viewport {
 public:
  // A 720 × 1280 screen: the canvas at one pixel per unit.
  Viewport() : Viewport(720, 1280) {}
  // A screen of `width` × `height` pixels whose edges lose `safe` to notches and system bars.
  Viewport(int width, int height, SafeAreaInsets safe = {});

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels per canvas unit.
  float scale() const { return scale_; }

  // Canvas units (origin at the centre, y up) to screen pixels (origin top left, y down), and back.
  Vec2 CanvasToScreen(Vec2 canvas) const;
  Vec2 ScreenToCanvas(Vec2 pixel) const;
  // The whole screen, and the canvas, in canvas units.
  Rect ScreenInCanvas() const;
  static Rect Canvas();

  bool operator==(const Viewport&) const = default;

 private:
  int width_ = 0, height_ = 0;
  float scale_ = 1;
  float originX_ = 0, originY_ = 0;  // pixel of the canvas's top-left corner
};

// The viewport of the device's screen and safe area.
Viewport ViewportFor(const Device& device);

// Where a picture placed on `placed` draws when it must cover `area`: grown about its own centre,
// keeping its aspect, by the least factor (never below 1) that leaves no part of `area` uncovered.
// Negative sizes (mirrored pictures) keep their sign; a picture with no size stays as it is.
Rect CoverRect(const Rect& placed, const Rect& area);

}  // namespace eng

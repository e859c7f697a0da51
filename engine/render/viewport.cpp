/*
 * Fits the canvas into the part of the screen that the insets leave, converts points between the
 * two, and grows pictures to cover an area. The constructor derives one scale and one origin, and
 * both conversions use them, so each undoes the other up to float rounding. ScreenInCanvas maps
 * the screen's corners and so includes the margins around the canvas.
 */
#include "render/viewport.h"

#include <algorithm>
#include <cmath>

#include "render/draw_list.h"

namespace eng {

Viewport::Viewport(int width, int height, SafeAreaInsets safe)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  // Insets that leave no room at all (a mistyped --safe-area) are ignored rather than dividing by nothing.
  int left = std::max(0, safe.left), right = std::max(0, safe.right);
  int top = std::max(0, safe.top), bottom = std::max(0, safe.bottom);
  if (left + right >= width_) left = right = 0;
  if (top + bottom >= height_) top = bottom = 0;
  float w = static_cast<float>(width_ - left - right), h = static_cast<float>(height_ - top - bottom);
  // The smaller ratio keeps both axes inside: 1080 × 2400 without insets gives min(1.5, 1.875) =
  // 1.5, and originY_ is (2400 - 1920) / 2 = 240.
  scale_ = std::min(w / kCanvasWidth, h / kCanvasHeight);
  originX_ = static_cast<float>(left) + (w - kCanvasWidth * scale_) / 2;
  originY_ = static_cast<float>(top) + (h - kCanvasHeight * scale_) / 2;
}

Vec2 Viewport::CanvasToScreen(Vec2 c) const {
  return {originX_ + (c.x + kCanvasWidth / 2) * scale_, originY_ + (kCanvasHeight / 2 - c.y) * scale_};
}

Vec2 Viewport::ScreenToCanvas(Vec2 p) const {
  return {(p.x - originX_) / scale_ - kCanvasWidth / 2, kCanvasHeight / 2 - (p.y - originY_) / scale_};
}

Rect Viewport::ScreenInCanvas() const {
  Vec2 tl = ScreenToCanvas({0, 0});
  Vec2 br = ScreenToCanvas({static_cast<float>(width_), static_cast<float>(height_)});
  return {(tl.x + br.x) / 2, (tl.y + br.y) / 2, br.x - tl.x, tl.y - br.y};
}

Rect Viewport::Canvas() { return {0, 0, kCanvasWidth, kCanvasHeight}; }

Viewport ViewportFor(const Device& device) {
  return Viewport(device.screenWidth(), device.screenHeight(), device.safeArea());
}

Rect CoverRect(const Rect& placed, const Rect& area) {
  float w = std::abs(placed.w), h = std::abs(placed.h);
  if (w <= 0 || h <= 0) return placed;
  // Half the extent the picture must reach on each axis, measured from its own centre.
  float reachX = std::max(placed.cx - (area.cx - area.w / 2), (area.cx + area.w / 2) - placed.cx);
  float reachY = std::max(placed.cy - (area.cy - area.h / 2), (area.cy + area.h / 2) - placed.cy);
  // One factor for both axes keeps the aspect. A picture 100 wide at cx 10, covering 200 centred
  // on 0, must reach 110 to the left, so it grows 2.2 times.
  float factor = std::max({1.0f, 2 * reachX / w, 2 * reachY / h});
  return {placed.cx, placed.cy, placed.w * factor, placed.h * factor};
}

}  // namespace eng

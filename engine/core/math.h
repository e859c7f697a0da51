// Small value types shared by the whole engine: positions, sizes, colours, rectangles.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};

// Local positions and scales are three floats, as the game's fields expect; z is carried but only
// x and y place things on the 2D canvas.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle in canvas units, centre-based as the canvas is. An empty one contains
// nothing.
struct Rect {
  float cx = 0, cy = 0, w = 0, h = 0;
  bool Contains(float x, float y) const {
    return w > 0 && h > 0 && x >= cx - w / 2 && x <= cx + w / 2 && y >= cy - h / 2 && y <= cy + h / 2;
  }
  bool operator==(const Rect&) const = default;
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Interpolates with t limited to [0, 1], as the game's bar animations expect.
inline float LerpClamped(float a, float b, float t) { return Lerp(a, b, Clamp01(t)); }

}  // namespace eng

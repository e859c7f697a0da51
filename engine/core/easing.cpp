/*
 * Maps a progress t, normally 0 to 1, to an eased value, and finds a curve by its script-style
 * name. Both functions are stateless. Apart from the elastic curve, t is not clamped, so callers
 * keep it in range.
 */
#include "core/easing.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, shifted and lifted so that neighbours meet: at t = 1/2.75 the
// first gives 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5 / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    // Passes 1 before settling: t = 0.5 gives u = -0.5 and about 1.088.
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float c2 = kBack * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutElastic: {
      // The ends are pinned because the formula misses the last one: at t = 1 it gives about
      // 1.0005.
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
    }
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  struct Named {
    std::string_view name;
    Ease ease;
  };
  static constexpr Named kNames[] = {
      {"linear", Ease::Linear},       {"inQuad", Ease::InQuad},         {"outQuad", Ease::OutQuad},
      {"inOutQuad", Ease::InOutQuad}, {"inSine", Ease::InSine},         {"outSine", Ease::OutSine},
      {"inOutSine", Ease::InOutSine}, {"inCubic", Ease::InCubic},       {"outCubic", Ease::OutCubic},
      {"inBack", Ease::InBack},       {"outBack", Ease::OutBack},       {"inOutBack", Ease::InOutBack},
      {"outBounce", Ease::OutBounce}, {"outElastic", Ease::OutElastic}, {"default", kDefaultEase},
  };
  // The match is exact and case-sensitive; an unknown or empty name yields nullopt, leaving the
  // fallback to the caller.
  for (const auto& n : kNames)
    if (n.name == name) return n.ease;
  return std::nullopt;
}

}  // namespace eng

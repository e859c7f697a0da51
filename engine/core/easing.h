// Easing curves as pure functions of progress t in [0, 1] (0 at the start, 1 at the end).
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  InCubic,
  OutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};

// The curve used when a caller asks for none in particular.
constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

// Parses the names used in scene files ("linear", "inBack", "outBack", "default", ...).
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace eng

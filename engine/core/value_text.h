// Values as text: how numbers, flags, positions and colours are printed for automation and stored
// settings, and read back. Floats print in the shortest form that reads back to the same float.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "core/math.h"

namespace eng {

std::string FormatFloat(float f);
std::string FormatVec3(const Vec3& v);
std::string FormatColor(const Color& c);
bool ParseFloat(std::string_view text, float& out);
bool ParseInt(std::string_view text, int& out);
bool ParseBool(std::string_view text, bool& out);
// Comma-separated numbers; missing trailing ones keep the values already in `out`.
bool ParseFloats(std::string_view text, float* out, int count);
// A number (every element set to it) or a list of up to `count` numbers.
bool JsonFloats(const nlohmann::json& j, float* out, int count);

}  // namespace eng

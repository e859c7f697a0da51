/*
 * Turns values into text and back, with failure told by a false result. A single number or flag is
 * stored only once its whole text has been read, so a refused one leaves the output as it was. The
 * two list readers store element by element, and may have changed the first ones before a later
 * one fails.
 */
#include "core/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

std::string FormatFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (f == 0) return "0";  // also turns -0 into 0, which reads better in expectations
  // The shortest form of a float fits easily in 32 characters, so the result's error code is not
  // looked at.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

std::string FormatVec3(const Vec3& v) { return FormatFloat(v.x) + "," + FormatFloat(v.y) + "," + FormatFloat(v.z); }

std::string FormatColor(const Color& c) {
  return FormatFloat(c.r) + "," + FormatFloat(c.g) + "," + FormatFloat(c.b) + "," + FormatFloat(c.a);
}

bool ParseFloat(std::string_view text, float& out) {
  // strtof needs a terminated string, which a view does not promise.
  std::string s(text);
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // "1.5x" stops at the x, short of the end, and is refused.
  if (end != s.c_str() + s.size()) return false;
  out = v;
  return true;
}

bool ParseInt(std::string_view text, int& out) {
  int v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool ParseBool(std::string_view text, bool& out) {
  if (text == "true")
    out = true;
  else if (text == "false")
    out = false;
  else
    return false;
  return true;
}

bool ParseFloats(std::string_view text, float* out, int count) {
  int i = 0;
  while (!text.empty()) {
    if (i >= count) return false;
    std::size_t comma = text.find(',');
    if (!ParseFloat(text.substr(0, comma), out[i++])) return false;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // "0.5,2" with a count of 3 sets two elements and keeps the third; an empty text sets none and
  // fails.
  return i >= 1;
}

bool JsonFloats(const nlohmann::json& j, float* out, int count) {
  if (j.is_number()) {
    for (int i = 0; i < count; ++i) out[i] = j.get<float>();
    return true;
  }
  if (!j.is_array() || j.empty() || static_cast<int>(j.size()) > count) return false;
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace eng

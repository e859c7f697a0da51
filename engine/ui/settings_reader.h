// Reading an engine component's own settings from its scene-file entry. Each reader takes an
// optional key and returns an error message for the loader to report, or empty when all is well.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "core/math.h"
#include "core/value_text.h"
#include "scene/field_traits.h"
#include "scene/object.h"

namespace eng::settings {

using json = nlohmann::json;

// Reads optional settings of a component's scene entry; each returns an error message or empty.
template <class T>
inline std::string Opt(const json& j, const char* key, T& out) {
  if (!j.contains(key)) return "";
  const json& v = j[key];
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) return std::string("'") + key + "' expects true or false";
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!v.is_number()) return std::string("'") + key + "' expects a number";
  } else {
    if (!v.is_string()) return std::string("'") + key + "' expects a string";
  }
  out = v.get<T>();
  return "";
}

inline std::string OptColor(const json& j, const char* key, Color& out) {
  if (!j.contains(key)) return "";
  return JsonFloats(j[key], &out.r, 4) ? "" : std::string("'") + key + "' expects [r, g, b, a]";
}

inline std::string OptObject(const json& j, const char* key, Object*& out, const RefResolver& r) {
  if (!j.contains(key)) return "";
  if (!j[key].is_string()) return std::string("'") + key + "' expects an object path";
  out = r.find(j[key].get<std::string>());
  return out ? "" : std::string("'") + key + "': no object at '" + j[key].get<std::string>() + "'";
}

#define TRY(expr)                   \
  do {                              \
    std::string err_ = (expr);      \
    if (!err_.empty()) return err_; \
  } while (0)

}  // namespace eng::settings

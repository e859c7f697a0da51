// How each kind of registered field is printed for automation, set from automation text, and bound
// from a scene file. Values print as automation expects them: integers in decimal, flags true/false,
// floats in the shortest form that reads back to the same float, positions and colours as
// comma-separated numbers, a reference as the path of the object it refers to or `null`, a list as its
// elements joined by commas.
#pragma once

#include <charconv>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/math.h"
#include "core/value_text.h"
#include "platform/sprite.h"
#include "scene/component.h"
#include "scene/object.h"

namespace eng {

// Finds objects for references: a path from the current scope (the scene, or the template being
// instantiated), or "/" followed by a path from the scene root.
struct RefResolver {
  std::function<Object*(std::string_view)> find;
  // The component of a registered class that a handler name refers to: the one inside the template
  // being instantiated, else the one in the scene. Null when there is none or it is ambiguous.
  std::function<Component*(std::string_view className)> findComponent;
};

template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<int> {
  static constexpr bool kIsList = false, kIsReference = false;
  static const char* TypeName() { return "int"; }
  static std::string Format(int v) { return std::to_string(v); }
  static std::string Parse(int& v, std::string_view t, const RefResolver&) {
    return ParseInt(t, v) ? "" : "not a whole number: " + std::string(t);
  }
  static std::string Bind(int& v, const nlohmann::json& j, const RefResolver&) {
    if (!j.is_number_integer()) return "expected a whole number";
    v = j.get<int>();
    return "";
  }
};

template <>
struct FieldTraits<float> {
  static constexpr bool kIsList = false, kIsReference = false;
  static const char* TypeName() { return "float"; }
  static std::string Format(float v) { return FormatFloat(v); }
  static std::string Parse(float& v, std::string_view t, const RefResolver&) {
    return ParseFloat(t, v) ? "" : "not a number: " + std::string(t);
  }
  static std::string Bind(float& v, const nlohmann::json& j, const RefResolver&) {
    if (!j.is_number()) return "expected a number";
    v = j.get<float>();
    return "";
  }
};

template <>
struct FieldTraits<bool> {
  static constexpr bool kIsList = false, kIsReference = false;
  static const char* TypeName() { return "flag"; }
  static std::string Format(bool v) { return v ? "true" : "false"; }
  static std::string Parse(bool& v, std::string_view t, const RefResolver&) {
    return ParseBool(t, v) ? "" : "not true or false: " + std::string(t);
  }
  static std::string Bind(bool& v, const nlohmann::json& j, const RefResolver&) {
    if (!j.is_boolean()) return "expected true or false";
    v = j.get<bool>();
    return "";
  }
};

template <>
struct FieldTraits<std::string> {
  static constexpr bool kIsList = false, kIsReference = false;
  static const char* TypeName() { return "string"; }
  static std::string Format(const std::string& v) { return v; }
  static std::string Parse(std::string& v, std::string_view t, const RefResolver&) {
    v = std::string(t);
    return "";
  }
  static std::string Bind(std::string& v, const nlohmann::json& j, const RefResolver&) {
    if (!j.is_string()) return "expected a string";
    v = j.get<std::string>();
    return "";
  }
};

template <>
struct FieldTraits<Vec3> {
  static constexpr bool kIsList = false, kIsReference = false;
  static const char* TypeName() { return "position"; }
  static std::string Format(const Vec3& v) { return FormatVec3(v); }
  static std::string Parse(Vec3& v, std::string_view t, const RefResolver&) {
    return ParseFloats(t, &v.x, 3) ? "" : "not a position: " + std::string(t);
  }
  static std::string Bind(Vec3& v, const nlohmann::json& j, const RefResolver&) {
    return JsonFloats(j, &v.x, 3) ? "" : "expected [x, y] or [x, y, z]";
  }
};

template <>
struct FieldTraits<Color> {
  static constexpr bool kIsList = false, kIsReference = false;
  static const char* TypeName() { return "colour"; }
  static std::string Format(const Color& v) { return FormatColor(v); }
  static std::string Parse(Color& v, std::string_view t, const RefResolver&) {
    return ParseFloats(t, &v.r, 4) ? "" : "not a colour: " + std::string(t);
  }
  static std::string Bind(Color& v, const nlohmann::json& j, const RefResolver&) {
    return JsonFloats(j, &v.r, 4) ? "" : "expected [r, g, b] or [r, g, b, a]";
  }
};

// A reference to a scene object.
template <>
struct FieldTraits<Object*> {
  static constexpr bool kIsList = false, kIsReference = true;
  static const char* TypeName() { return "object"; }
  static std::string Format(Object* v) { return v ? v->Path() : "null"; }
  static std::vector<Object*> Objects(Object* v) { return {v}; }
  static std::string Parse(Object*& v, std::string_view t, const RefResolver& r) {
    if (t == "null") {
      v = nullptr;
      return "";
    }
    v = r.find(t);
    return v ? "" : "no object at '" + std::string(t) + "'";
  }
  static std::string Bind(Object*& v, const nlohmann::json& j, const RefResolver& r) {
    if (j.is_null()) {
      v = nullptr;
      return "";
    }
    if (!j.is_string()) return "expected an object path";
    return Parse(v, j.get<std::string>(), r);
  }
};

// A reference to a component (an image, a label, another controller): the path of its object.
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr bool kIsList = false, kIsReference = true;
  static const char* TypeName() { return "component"; }
  static std::string Format(T* v) { return v ? v->object()->Path() : "null"; }
  static std::vector<Object*> Objects(T* v) { return {v ? v->object() : nullptr}; }
  static std::string Parse(T*& v, std::string_view t, const RefResolver& r) {
    if (t == "null") {
      v = nullptr;
      return "";
    }
    Object* o = r.find(t);
    if (!o) return "no object at '" + std::string(t) + "'";
    v = o->Get<T>();
    return v ? "" : "the object '" + std::string(t) + "' has no component of the field's type";
  }
  static std::string Bind(T*& v, const nlohmann::json& j, const RefResolver& r) {
    if (j.is_null()) {
      v = nullptr;
      return "";
    }
    if (!j.is_string()) return "expected an object path";
    return Parse(v, j.get<std::string>(), r);
  }
};

// A sprite set is loaded by the code, never bound in a scene; it prints as its sheet's path.
template <>
struct FieldTraits<SpriteSet> {
  static constexpr bool kIsList = false, kIsReference = false;
  static const char* TypeName() { return "sprites"; }
  static std::string Format(const SpriteSet& v) { return v.path; }
  static std::string Parse(SpriteSet&, std::string_view, const RefResolver&) {
    return "sprite sets are loaded by the game";
  }
  static std::string Bind(SpriteSet&, const nlohmann::json&, const RefResolver&) {
    return "sprite sets are loaded by the game, not set in a scene";
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  using Inner = FieldTraits<E>;
  static constexpr bool kIsList = true, kIsReference = Inner::kIsReference;
  static const char* TypeName() { return "list"; }
  static std::string Format(const std::vector<E>& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out += ',';
      out += Inner::Format(v[i]);
    }
    return out;
  }
  static std::vector<Object*> Objects(const std::vector<E>& v) {
    std::vector<Object*> out;
    if constexpr (Inner::kIsReference)
      for (auto& e : v) out.push_back(Inner::Objects(e).front());
    return out;
  }
  static std::string Parse(std::vector<E>&, std::string_view, const RefResolver&) {
    return "a list cannot be set from a script";
  }
  static std::string Bind(std::vector<E>& v, const nlohmann::json& j, const RefResolver& r) {
    if (!j.is_array()) return "expected a list";
    v.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
      E e{};
      std::string err = Inner::Bind(e, j[i], r);
      if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
      v.push_back(e);
    }
    return "";
  }
};

}  // namespace eng

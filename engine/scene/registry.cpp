#include "scene/registry.h"

#include <cmath>
#include <cstring>

#include "core/diag.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

std::string FormatFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (f == 0) return "0";  // also turns -0 into 0, which reads better in expectations
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

std::string FormatVec3(const Vec3& v) { return FormatFloat(v.x) + "," + FormatFloat(v.y) + "," + FormatFloat(v.z); }

std::string FormatColor(const Color& c) {
  return FormatFloat(c.r) + "," + FormatFloat(c.g) + "," + FormatFloat(c.b) + "," + FormatFloat(c.a);
}

bool ParseFloat(std::string_view text, float& out) {
  std::string s(text);
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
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

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const HandlerInfo* ClassInfo::FindHandler(std::string_view n) const {
  for (auto& h : handlers)
    if (h.name == n) return &h;
  return nullptr;
}
const SequenceInfo* ClassInfo::FindSequence(std::string_view n) const {
  for (auto& s : sequences)
    if (s.name == n) return &s;
  return nullptr;
}

const ClassInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::FindByType(TypeId type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::ClassNames() const {
  std::vector<std::string> out;
  for (auto& [n, _] : byName_) out.push_back(n);
  return out;
}

void Registry::StartSequence(Component& c, std::string_view name, const SequenceArg& arg) const {
  const ClassInfo* info = c.classInfo();
  const SequenceInfo* s = info ? info->FindSequence(name) : nullptr;
  if (!s) {
    DebugNote("no sequence '" + std::string(name) + "' on " + std::string(c.className()));
    return;
  }
  c.world().sequences().Start(&c, name, s->make(c, arg));
}

}  // namespace eng

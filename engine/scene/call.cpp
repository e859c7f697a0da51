/*
 * Turns handler bindings read from JSON into calls that can be invoked. BindCalls hands each entry
 * to BindOne, which finds the component and handler by name, checks the argument against the kind
 * the handler takes and fills in a Call; an empty string means success, other text is the error.
 * Invoke then follows the stored pointers without looking up names again.
 */
#include "scene/call.h"

#include <nlohmann/json.hpp>

#include "scene/object.h"
#include "scene/settings.h"

namespace eng {

void Call::Invoke() const {
  // An unbound call does nothing, nor does one whose object is destroyed. The check reads through
  // target, so the component must still be in memory.
  if (target && handler && !target->object()->isDestroyed()) handler->call(*target, arg);
}

std::string Call::Name() const {
  if (!target || !handler) return "?";
  return std::string(target->className()) + "." + handler->name;
}

namespace {
std::string BindOne(Call& call, const nlohmann::json& j, const RefResolver& r) {
  std::string name;
  const nlohmann::json* arg = nullptr;
  std::string targetPath;
  if (j.is_string()) {
    name = j.get<std::string>();
  } else if (j.is_object() && j.contains("call") && j["call"].is_string()) {
    // Unknown keys are refused so that a misspelt one is reported instead of silently ignored.
    for (auto& [key, _] : j.items())
      if (key != "call" && key != "arg" && key != "target")
        return "unknown key '" + key + "' in a call (it takes \"call\", \"arg\" and \"target\")";
    name = j["call"].get<std::string>();
    if (j.contains("arg")) arg = &j["arg"];
    if (j.contains("target") && j["target"].is_string()) targetPath = j["target"].get<std::string>();
  } else {
    return "expected \"Class.Handler\" or {\"call\": \"Class.Handler\", \"arg\": …}";
  }
  std::size_t dot = name.find('.');
  if (dot == std::string::npos) return "'" + name + "' is not Class.Handler";
  std::string cls = name.substr(0, dot), handler = name.substr(dot + 1);
  Component* target = nullptr;
  if (!targetPath.empty()) {
    Object* o = r.find(targetPath);
    if (!o) return "no object at '" + targetPath + "'";
    for (auto& c : o->components())
      if (c->classInfo() && c->classInfo()->Answers(cls)) target = c.get();
  } else {
    target = r.findComponent(cls);
  }
  if (!target) return "no single " + cls + " for '" + name + "'";
  const HandlerInfo* h = target->classInfo() ? target->classInfo()->FindHandler(handler) : nullptr;
  if (!h) {
    std::vector<std::string> names;
    if (target->classInfo())
      for (const HandlerInfo& known : target->classInfo()->handlers) names.push_back(known.name);
    return cls + " has no handler " + handler + DidYouMean(handler, names);
  }
  // Filled in before the argument is checked, so a failed bind can leave a half-set Call;
  // BindCalls drops it on error.
  call.target = target;
  call.handler = h;
  if (arg) {
    switch (h->arg) {
      case ArgKind::Int:
        // A JSON 1.0 is refused here, while the Float case accepts 1 as well.
        if (!arg->is_number_integer()) return name + " takes a whole number";
        call.arg = arg->get<int>();
        break;
      case ArgKind::Float:
        if (!arg->is_number()) return name + " takes a number";
        call.arg = arg->get<float>();
        break;
      case ArgKind::Bool:
        if (!arg->is_boolean()) return name + " takes true or false";
        call.arg = arg->get<bool>();
        break;
      default:
        return name + " takes no argument";
    }
  } else if (h->arg != ArgKind::None) {
    return name + " needs an \"arg\"";
  }
  return "";
}
}  // namespace

std::string BindCalls(std::vector<Call>& out, const nlohmann::json& j, const RefResolver& r) {
  out.clear();
  if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) {
      Call c;
      std::string err = BindOne(c, j[i], r);
      // The calls bound before the failing entry stay in `out`, so the returned string, not the
      // list, tells whether binding succeeded.
      if (!err.empty()) return err;
      out.push_back(c);
    }
    return "";
  }
  Call c;
  std::string err = BindOne(c, j, r);
  if (err.empty()) out.push_back(c);
  return err;
}

}  // namespace eng

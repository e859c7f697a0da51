// A handler bound in a scene file: a button's press, a slider's change, an animation event. It names a
// registered handler of a component ("MenuController.OnClickPart1") and, optionally, its argument.
#pragma once

#include <string>
#include <vector>

#include "scene/registry.h"

namespace eng {

struct Call {
  Component* target = nullptr;
  const HandlerInfo* handler = nullptr;
  HandlerArg arg;
  void Invoke() const;
  // "MenuController.OnClickPart1"
  std::string Name() const;
};

// Reads one call or a list of calls: "Class.Handler", {"call": "Class.Handler", "arg": 1}, or
// {"call": ..., "target": "path/of/object"} to pick the component on a given object.
std::string BindCalls(std::vector<Call>& out, const nlohmann::json& j, const RefResolver& r);

}  // namespace eng

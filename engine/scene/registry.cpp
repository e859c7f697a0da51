#include "scene/registry.h"

#include <cstring>

#include "core/diag.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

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

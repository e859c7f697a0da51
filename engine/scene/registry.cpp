/*
 * Looks up registered classes and their members by name or by type, and uses those lookups to
 * start a component's sequence and to empty its reference fields. A lookup that finds nothing
 * gives null, which the code here tests before going on. The pointers handed out refer to entries
 * owned by the class description or by byName_.
 */
#include "scene/registry.h"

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

// The types are compared first because isMember casts the untyped pointer to the type it was
// registered with; a pointer of another type must not reach that cast.
const SequenceInfo* ClassInfo::FindSequence(TypeId memberType, const void* member) const {
  for (auto& s : sequences)
    if (s.memberType == memberType && s.isMember && s.isMember(member)) return &s;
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

void Registry::StartSequence(Component& c, std::string_view name, const SequenceArg& arg) const {
  const ClassInfo* info = c.classInfo();
  const SequenceInfo* s = info ? info->FindSequence(name) : nullptr;
  if (!s) {
    std::string path = c.object() ? c.object()->Path() : "";
    ProgrammingFault("StartSequence(\"" + std::string(name) + "\") on " + path + " (" + std::string(c.className()) +
                     "): no sequence of that name is registered");
    return;
  }
  c.world().sequences().Start(&c, name, s->make(c, arg));
}

void ClearReferenceFields(Component& c) {
  if (const ClassInfo* info = c.classInfo())
    for (const FieldInfo& f : info->fields)
      if (f.clear) f.clear(c);
}

}  // namespace eng

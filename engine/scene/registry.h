// The class registry: every component class the scene files may name, with its fields, its handlers
// and its timed sequences, each under the name the game uses for it (`GO_Setting`, `OnClickStart`,
// `ShowLoading`). The scene loader wires references and handlers through it; automation reads and
// writes fields through it; Component::StartSequence finds sequences in it. A controller declares all
// this once, next to its class, naming each member once:
//
//   void IntroController::Describe(ClassBuilder<IntroController>& c) {
//     VD_FIELD(c, S_Singleton);
//     VD_FIELD(c, GO_LoadingText);
//     VD_HANDLER(c, CallbackShowLoading);
//     VD_SEQUENCE(c, ShowLoading);
//   }
//
// What the registration gives for free:
//   - every reference field (an object, a component, a list of them) is emptied by the engine right
//     after the component's OnDestroy, so no controller keeps a hand-written list of them to clear;
//   - a sequence can be started by its member, `StartSequence(&IntroController::ShowLoading)`, which
//     finds the registered name; a member that was never registered is a loud programming fault.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "scene/component.h"
#include "scene/field_traits.h"
#include "time/sequence.h"

namespace eng {

class Object;
class Settings;

using HandlerArg = std::variant<std::monostate, int, float, bool>;
enum class ArgKind { None, Int, Float, Bool, Vec3 };

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<std::string(const Component&)> format;
  // Sets the field from automation text; returns an error message, or empty on success.
  std::function<std::string(Component&, std::string_view, const RefResolver&)> parse;
  // Sets the field from a scene-file value; returns an error message, or empty on success.
  std::function<std::string(Component&, const nlohmann::json&, const RefResolver&)> bind;
  // The objects a reference field (or list of them) points at; empty function for value fields.
  std::function<std::vector<Object*>(const Component&)> objects;
  // Empties a reference field (or list of them); empty function for value fields.
  std::function<void(Component&)> clear;
  bool isList = false;
};

struct HandlerInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const HandlerArg&)> call;
};

struct SequenceInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<Sequence(Component&, const SequenceArg&)> make;
  // The member it was registered from, for starts by member: the member pointer's type, and a test
  // of whether a member pointer of that type is this one.
  TypeId memberType = nullptr;
  std::function<bool(const void*)> isMember;
};

struct ClassInfo {
  std::string name;
  TypeId type = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  // Engine components read their own settings from their scene-file entry (scene/settings.h).
  std::function<void(Component&, Settings&)> configure;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
  std::vector<SequenceInfo> sequences;
  // The family the class belongs to (the three story controllers are all "StoryController"), so that
  // a template shared by the family names it in its calls and reaches whichever member the scene
  // holds. Empty for a class of its own.
  std::string family;

  // Whether a call or a lookup naming `n` means this class: its own name, or its family's.
  bool Answers(std::string_view n) const { return n == name || (!family.empty() && n == family); }
  const FieldInfo* FindField(std::string_view n) const;
  const HandlerInfo* FindHandler(std::string_view n) const;
  const SequenceInfo* FindSequence(std::string_view n) const;
  // The sequence registered from this member (`memberType` is TypeIdOf<the member pointer's type>).
  const SequenceInfo* FindSequence(TypeId memberType, const void* member) const;
};

template <class C>
class ClassBuilder {
 public:
  // The class being described, for the VD_ macros.
  using Self = C;
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  // Members may belong to a base class of C (the chapter lists share theirs).
  template <class T, class B>
  requires std::is_base_of_v<B, C> ClassBuilder& Field(const char* name, T B::*member) {
    using Tr = FieldTraits<T>;
    FieldInfo f;
    f.name = name;
    f.typeName = Tr::TypeName();
    f.isList = Tr::kIsList;
    f.format = [member](const Component& c) { return Tr::Format(static_cast<const C&>(c).*member); };
    f.parse = [member](Component& c, std::string_view text, const RefResolver& r) {
      return Tr::Parse(static_cast<C&>(c).*member, text, r);
    };
    f.bind = [member](Component& c, const nlohmann::json& j, const RefResolver& r) {
      return Tr::Bind(static_cast<C&>(c).*member, j, r);
    };
    if constexpr (Tr::kIsReference) {
      f.objects = [member](const Component& c) { return Tr::Objects(static_cast<const C&>(c).*member); };
      f.clear = [member](Component& c) { static_cast<C&>(c).*member = T{}; };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class B>
  requires std::is_base_of_v<B, C> ClassBuilder& Handler(const char* name, void (B::*fn)()) {
    info_.handlers.push_back(
        {name, ArgKind::None, [fn](Component& c, const HandlerArg&) { (static_cast<C&>(c).*fn)(); }});
    return *this;
  }
  template <class B>
  requires std::is_base_of_v<B, C> ClassBuilder& Handler(const char* name, void (B::*fn)(int)) {
    info_.handlers.push_back({name, ArgKind::Int, [fn](Component& c, const HandlerArg& a) {
                                (static_cast<C&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
                              }});
    return *this;
  }
  template <class B>
  requires std::is_base_of_v<B, C> ClassBuilder& Handler(const char* name, void (B::*fn)(float)) {
    info_.handlers.push_back({name, ArgKind::Float, [fn](Component& c, const HandlerArg& a) {
                                float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                                          : std::holds_alternative<int>(a) ? static_cast<float>(std::get<int>(a))
                                                                           : 0.0f;
                                (static_cast<C&>(c).*fn)(v);
                              }});
    return *this;
  }
  template <class B>
  requires std::is_base_of_v<B, C> ClassBuilder& Handler(const char* name, void (B::*fn)(bool)) {
    info_.handlers.push_back({name, ArgKind::Bool, [fn](Component& c, const HandlerArg& a) {
                                (static_cast<C&>(c).*fn)(std::holds_alternative<bool>(a) && std::get<bool>(a));
                              }});
    return *this;
  }

  template <class B>
  requires std::is_base_of_v<B, C> ClassBuilder& Sequence(const char* name, eng::Sequence (B::*fn)()) {
    return AddSequence(name, ArgKind::None, fn,
                       [fn](Component& c, const SequenceArg&) { return (static_cast<C&>(c).*fn)(); });
  }
  template <class B>
  requires std::is_base_of_v<B, C> ClassBuilder& Sequence(const char* name, eng::Sequence (B::*fn)(int)) {
    return AddSequence(name, ArgKind::Int, fn, [fn](Component& c, const SequenceArg& a) {
      return (static_cast<C&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
    });
  }
  template <class B>
  requires std::is_base_of_v<B, C> ClassBuilder& Sequence(const char* name, eng::Sequence (B::*fn)(Vec3)) {
    return AddSequence(name, ArgKind::Vec3, fn, [fn](Component& c, const SequenceArg& a) {
      return (static_cast<C&>(c).*fn)(std::holds_alternative<Vec3>(a) ? std::get<Vec3>(a) : Vec3{});
    });
  }

  // Makes the class a member of a family (see ClassInfo::family).
  ClassBuilder& Family(const char* name) {
    info_.family = name;
    return *this;
  }

  // For engine components: the reader of the component's own settings (scene/settings.h). The
  // settings it asks for are the ones the class accepts; any other key of an entry is refused.
  ClassBuilder& Configure(void (*fn)(C&, Settings&)) {
    info_.configure = [fn](Component& c, Settings& s) { fn(static_cast<C&>(c), s); };
    return *this;
  }

 private:
  template <class P>
  ClassBuilder& AddSequence(const char* name, ArgKind arg, P fn,
                            std::function<eng::Sequence(Component&, const SequenceArg&)> make) {
    SequenceInfo s;
    s.name = name;
    s.arg = arg;
    s.make = std::move(make);
    s.memberType = TypeIdOf<P>();
    s.isMember = [fn](const void* p) { return *static_cast<const P*>(p) == fn; };
    info_.sequences.push_back(std::move(s));
    return *this;
  }

  ClassInfo& info_;
};

// Registers a member under its own name: VD_FIELD(c, GO_LoadingText) is
// c.Field("GO_LoadingText", &Self::GO_LoadingText), where Self is the class being described.
#define VD_FIELD(builder, member) (builder).Field(#member, &std::remove_reference_t<decltype(builder)>::Self::member)
#define VD_HANDLER(builder, member) \
  (builder).Handler(#member, &std::remove_reference_t<decltype(builder)>::Self::member)
#define VD_SEQUENCE(builder, member) \
  (builder).Sequence(#member, &std::remove_reference_t<decltype(builder)>::Self::member)

class Registry {
 public:
  // Registers class C under `name`; C provides `static void Describe(ClassBuilder<C>&)`.
  template <class C>
  void Register(const std::string& name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = TypeIdOf<C>();
    info->create = [] { return std::make_unique<C>(); };
    ClassBuilder<C> builder(*info);
    C::Describe(builder);
    byType_[info->type] = info.get();
    byName_[name] = std::move(info);
  }

  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* FindByType(TypeId type) const;

  // Starts a registered sequence of a component by name. An unknown name is a programming fault:
  // reported on stderr, and fatal in debug builds (core/diag.h, ProgrammingFault).
  void StartSequence(Component& c, std::string_view name, const SequenceArg& arg) const;

 private:
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
  std::map<TypeId, ClassInfo*> byType_;
};

// Empties every registered reference field of the component (the world calls it right after OnDestroy).
void ClearReferenceFields(Component& c);

}  // namespace eng

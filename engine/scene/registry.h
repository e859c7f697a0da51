// The class registry: every component class the scene files may name, with its fields, its handlers
// and its timed sequences, each under the name the game uses for it (`GO_Setting`, `OnClickStart`,
// `ShowLoading`). The scene loader wires references and handlers through it; automation reads and
// writes fields through it; Component::StartSequence finds sequences in it. A controller declares all
// this once, next to its class:
//
//   void IntroController::Describe(ClassBuilder<IntroController>& c) {
//     c.Field("S_Singleton", &IntroController::S_Singleton)
//      .Field("GO_LoadingText", &IntroController::GO_LoadingText)
//      .Handler("CallbackShowLoading", &IntroController::CallbackShowLoading)
//      .Sequence("ShowLoading", &IntroController::ShowLoading);
//   }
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

using SequenceArg = std::variant<std::monostate, int, Vec3>;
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
};

struct ClassInfo {
  std::string name;
  TypeId type = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  // Engine components read their own settings from the scene file (everything but "type").
  std::function<std::string(Component&, const nlohmann::json&, const RefResolver&)> configure;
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
};

template <class C>
class ClassBuilder {
 public:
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
    if constexpr (Tr::kIsReference)
      f.objects = [member](const Component& c) { return Tr::Objects(static_cast<const C&>(c).*member); };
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

  ClassBuilder& Sequence(const char* name, eng::Sequence (C::*fn)()) {
    info_.sequences.push_back(
        {name, ArgKind::None, [fn](Component& c, const SequenceArg&) { return (static_cast<C&>(c).*fn)(); }});
    return *this;
  }
  ClassBuilder& Sequence(const char* name, eng::Sequence (C::*fn)(int)) {
    info_.sequences.push_back({name, ArgKind::Int, [fn](Component& c, const SequenceArg& a) {
                                 return (static_cast<C&>(c).*fn)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
                               }});
    return *this;
  }
  ClassBuilder& Sequence(const char* name, eng::Sequence (C::*fn)(Vec3)) {
    info_.sequences.push_back({name, ArgKind::Vec3, [fn](Component& c, const SequenceArg& a) {
                                 return (static_cast<C&>(c).*fn)(std::holds_alternative<Vec3>(a) ? std::get<Vec3>(a)
                                                                                                 : Vec3{});
                               }});
    return *this;
  }

  // Makes the class a member of a family (see ClassInfo::family).
  ClassBuilder& Family(const char* name) {
    info_.family = name;
    return *this;
  }

  // For engine components: reads the component's own settings from its scene-file entry.
  ClassBuilder& Configure(std::string (*fn)(C&, const nlohmann::json&, const RefResolver&)) {
    info_.configure = [fn](Component& c, const nlohmann::json& j, const RefResolver& r) {
      return fn(static_cast<C&>(c), j, r);
    };
    return *this;
  }

 private:
  ClassInfo& info_;
};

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
  std::vector<std::string> ClassNames() const;

  // Starts a registered sequence of a component by name; an unknown name is a programming fault,
  // reported in debug builds and otherwise ignored.
  void StartSequence(Component& c, std::string_view name, const SequenceArg& arg) const;

 private:
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
  std::map<TypeId, ClassInfo*> byType_;
};

}  // namespace eng

// A component gives a scene object a behaviour: a picture, a text, a button, or one of the game's
// controllers. The world calls its life-cycle hooks in a fixed order (see docs/architecture.md):
//   Awake      once, when the object is created (before anything else of its scene starts)
//   OnEnable   each time the object becomes shown in the hierarchy
//   Start      once, right after the first OnEnable (for a loaded scene: after every OnEnable)
//   Update     once per frame while shown
//   OnDisable  each time the object stops being shown (also when it is destroyed while shown)
//   OnDestroy  once, when the object is destroyed
// Timed sequences belong to a component and die with it. A component's registered reference fields
// are emptied by the engine right after its OnDestroy (scene/registry.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/diag.h"
#include "core/math.h"

namespace eng {

class Object;
class World;
class Graphic;
class Sequence;
struct ClassInfo;
struct Sprite;
struct SpriteSet;

using SequenceArg = std::variant<std::monostate, int, Vec3>;

using TypeId = const void*;
template <class T>
TypeId TypeIdOf() {
  static const char tag = 0;
  return &tag;
}

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object* object() const { return object_; }
  World& world() const;
  TypeId typeId() const { return typeId_; }
  // The registered class of this component, or null for a type that was never registered.
  const ClassInfo* classInfo() const { return classInfo_; }
  std::string_view className() const;
  // True between OnEnable and OnDisable.
  bool isEnabled() const { return enabled_; }
  // True once its object was destroyed; it gets no more hooks.
  bool isDestroyed() const { return destroyed_; }
  // This component as a graphic (scene/graphic.h), or null.
  virtual Graphic* AsGraphic() { return nullptr; }

  // Starts a registered timed sequence; it runs at once up to its first wait. Name it by its member
  // where the code knows it, `StartSequence(&GameController::Attack, 3)`: the registry finds its
  // name, and a member never registered is a programming fault naming the calling line. By name
  // (automation, data), an unknown name is the same fault. Faults are fatal in debug builds.
  template <class B>
  void StartSequence(Sequence (B::*member)(), CallSite at = CallSite::Here()) {
    StartByMember(TypeIdOf<decltype(member)>(), &member, {}, at);
  }
  template <class B>
  void StartSequence(Sequence (B::*member)(int), int arg, CallSite at = CallSite::Here()) {
    StartByMember(TypeIdOf<decltype(member)>(), &member, SequenceArg{arg}, at);
  }
  template <class B>
  void StartSequence(Sequence (B::*member)(Vec3), Vec3 arg, CallSite at = CallSite::Here()) {
    StartByMember(TypeIdOf<decltype(member)>(), &member, SequenceArg{arg}, at);
  }
  void StartSequence(std::string_view name);
  void StartSequence(std::string_view name, int arg);
  void StartSequence(std::string_view name, Vec3 arg);
  // Stops every running instance of that sequence on this component.
  template <class B, class... A>
  void StopSequence(Sequence (B::*member)(A...), CallSite at = CallSite::Here()) {
    StopByMember(TypeIdOf<decltype(member)>(), &member, at);
  }
  void StopSequence(std::string_view name);

  // A picture (or sheet) that the code loads by path; a missing one is reported with this component's
  // scene, object and class, so the report says who asked.
  const Sprite* LoadSprite(std::string_view path) const;
  SpriteSet LoadSpriteSheet(std::string_view path) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  void StartByMember(TypeId memberType, const void* member, const SequenceArg& arg, const CallSite& at);
  void StopByMember(TypeId memberType, const void* member, const CallSite& at);
  // "02.Menu Canvas/Menu (MenuController)"
  std::string Context() const;

  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  TypeId typeId_ = nullptr;
  const ClassInfo* classInfo_ = nullptr;
  bool awoken_ = false;
  bool enabled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace eng

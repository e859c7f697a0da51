// A component gives a scene object a behaviour: a picture, a text, a button, or one of the game's
// controllers. The world calls its life-cycle hooks in a fixed order (see docs/architecture.md):
//   Awake      once, when the object is created (before anything else of its scene starts)
//   OnEnable   each time the object becomes shown in the hierarchy
//   Start      once, right after the first OnEnable (for a loaded scene: after every OnEnable)
//   Update     once per frame while shown
//   OnDisable  each time the object stops being shown (also when it is destroyed while shown)
//   OnDestroy  once, when the object is destroyed
// Timed sequences belong to a component and die with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/math.h"

namespace eng {

class Object;
class World;
class Graphic;
struct ClassInfo;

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

  // Starts the timed sequence registered under `name`; it runs at once up to its first wait.
  void StartSequence(std::string_view name);
  void StartSequence(std::string_view name, int arg);
  void StartSequence(std::string_view name, Vec3 arg);
  // Stops every running instance of that sequence on this component.
  void StopSequence(std::string_view name);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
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

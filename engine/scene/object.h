// A scene object: a named node of the scene tree with an own shown flag, a local placement, a size and
// a list of components. Children are drawn after (above) their parent, in sibling order, the first
// backmost. An object is shown in the hierarchy only when it and all its parents are shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math.h"
#include "scene/component.h"

namespace eng {

class World;

class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object* Child(std::string_view name) const;
  // Finds a descendant by a path of names separated by '/'.
  Object* Find(std::string_view path) const;
  // The path from the scene root ("Canvas/Menu/Title").
  std::string Path() const;

  // Shown flags. SetActive runs the OnEnable/Start or OnDisable hooks of every component whose shown
  // state in the hierarchy changes, at once.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool isDestroyed() const { return destroyed_; }

  // Placement relative to the parent, in canvas units (y up).
  const Vec3& localPosition() const { return position_; }
  void SetLocalPosition(const Vec3& p) { position_ = p; }
  const Vec3& localScale() const { return scale_; }
  void SetLocalScale(const Vec3& s) { scale_ = s; }
  Vec3 WorldPosition() const;
  Vec2 WorldScale() const;
  // The object's own rectangle size in units (like a UI rect); zero when the scene gave none, in which
  // case pictures use their sprite's size.
  const Vec2& size() const { return size_; }
  void SetSize(const Vec2& s) { size_ = s; }

  // Drawing order among siblings.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Moves this object under a new parent (at the end of its children), keeping its local placement.
  void SetParent(Object* parent);

  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (c->typeId() == TypeIdOf<T>() && !c->destroyed_) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->typeId() == TypeIdOf<T>() && !c->destroyed_) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Adds a component (without running its hooks; the world does that when the object goes live).
  Component* AddComponent(std::unique_ptr<Component> c, TypeId type, const ClassInfo* info);
  template <class T>
  T* Add() {
    return static_cast<T*>(AddComponent(std::make_unique<T>(), TypeIdOf<T>(), nullptr));
  }
  Object* AddChild(std::unique_ptr<Object> child);

 private:
  friend class World;
  std::unique_ptr<Object> Detach(Object* child);

  World& world_;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 position_{};
  Vec3 scale_{1, 1, 1};
  Vec2 size_{};
  bool active_ = true;
  bool destroyed_ = false;
  // Set while the world builds a subtree, so that SetActive does not run hooks before Awake.
  bool live_ = false;
};

}  // namespace eng

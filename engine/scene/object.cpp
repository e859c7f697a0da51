/*
 * Implements the scene tree and the services components reach through their object. A parent owns
 * its children and an object its components, both by unique_ptr, while parent_ and object_ are
 * plain pointers back up, set by AddChild and AddComponent. World placement and visibility are not
 * stored but worked out by climbing the parents on each call. Components pass sequence and sprite
 * requests on to the world, with Context() supplying the description for messages.
 */
#include "scene/object.h"

#include <algorithm>

#include "core/diag.h"
#include "platform/resources.h"
#include "scene/registry.h"
#include "scene/world.h"

namespace eng {

// object_ is filled in by Object::AddComponent, after construction, so a component's constructor
// cannot use this or anything built on it.
World& Component::world() const { return object_->world(); }

std::string_view Component::className() const { return classInfo_ ? std::string_view(classInfo_->name) : "?"; }

// Gives text such as "Menu Canvas/Title (Label)". An object without a parent has an empty path, so
// its name stands in.
std::string Component::Context() const {
  std::string scene = world().activeSceneName();
  std::string path = object_->Path();
  return (scene.empty() ? "" : scene + " ") + (path.empty() ? object_->name() : path) + " (" +
         std::string(className()) + ")";
}

void Component::StartSequence(std::string_view name) { world().registry().StartSequence(*this, name, {}); }
void Component::StartSequence(std::string_view name, int arg) {
  world().registry().StartSequence(*this, name, SequenceArg{arg});
}
void Component::StartSequence(std::string_view name, Vec3 arg) {
  world().registry().StartSequence(*this, name, SequenceArg{arg});
}

void Component::StopSequence(std::string_view name) {
  // The name is checked first so that a misspelt one is reported instead of silently stopping
  // nothing.
  if (!classInfo_ || !classInfo_->FindSequence(name)) {
    ProgrammingFault(Context() + ": StopSequence(\"" + std::string(name) + "\"): no sequence of that name");
    return;
  }
  world().sequences().Stop(this, name);
}

namespace {
std::string Where(const CallSite& at) { return std::string(at.file) + ":" + std::to_string(at.line); }
}  // namespace

void Component::StartByMember(TypeId memberType, const void* member, const SequenceArg& arg, const CallSite& at) {
  const SequenceInfo* s = classInfo_ ? classInfo_->FindSequence(memberType, member) : nullptr;
  if (!s) {
    ProgrammingFault(Where(at) + ": StartSequence on " + Context() +
                     ": the member is not a sequence registered in the class's Describe (VD_SEQUENCE)");
    return;
  }
  // The sequence starts under its registered name, the same one StopByMember and StopSequence pass
  // on, so a sequence started by member can be stopped by name.
  world().sequences().Start(this, s->name, s->make(*this, arg));
}

void Component::StopByMember(TypeId memberType, const void* member, const CallSite& at) {
  const SequenceInfo* s = classInfo_ ? classInfo_->FindSequence(memberType, member) : nullptr;
  if (!s) {
    ProgrammingFault(Where(at) + ": StopSequence on " + Context() +
                     ": the member is not a sequence registered in the class's Describe (VD_SEQUENCE)");
    return;
  }
  world().sequences().Stop(this, s->name);
}

const Sprite* Component::LoadSprite(std::string_view path) const {
  return world().resources().LoadSprite(path, Context());
}

SpriteSet Component::LoadSpriteSheet(std::string_view path) const {
  return world().resources().LoadSpriteSheet(path, Context());
}

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}
Object::~Object() = default;

// Among children of equal name the first in sibling order wins. Destroyed ones still in the list
// are passed over, so a replacement with the same name can be found.
Object* Object::Child(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name && !c->destroyed_) return c.get();
  return nullptr;
}

Object* Object::Find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty() && cur) {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty segments are skipped, so "a//b" equals "a/b" and a leading slash still starts from
    // this object. An empty path gives the object itself, and ".." above the root gives null.
    if (head.empty() || head == ".") continue;
    cur = head == ".." ? cur->parent_ : cur->Child(head);
  }
  return const_cast<Object*>(cur);
}

std::string Object::Path() const {
  // The root's own name is left out, so its direct child "Canvas" has the path "Canvas".
  if (!parent_) return "";
  std::string up = parent_->Path();
  return up.empty() ? name_ : up + "/" + name_;
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return !destroyed_;
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  // The old state has to be read before the flag changes, because the world is told what it was.
  bool was = activeInHierarchy();
  active_ = active;
  if (live_) world_.OnActivationChanged(this, was);
}

Vec3 Object::WorldPosition() const {
  if (!parent_) return position_;
  Vec3 pp = parent_->WorldPosition();
  Vec2 ps = parent_->WorldScale();
  // With the parent at x = 100 and scale 2, a local x of 10 lands at 120. Depth is added without
  // scaling.
  return {pp.x + position_.x * ps.x, pp.y + position_.y * ps.y, pp.z + position_.z};
}

Vec2 Object::WorldScale() const {
  Vec2 s{scale_.x, scale_.y};
  if (parent_) {
    Vec2 ps = parent_->WorldScale();
    s.x *= ps.x;
    s.y *= ps.y;
  }
  return s;
}

int Object::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  int cur = GetSiblingIndex();
  int last = static_cast<int>(sib.size()) - 1;
  // The list holds at least this object, so last is never below 0 and the clamp range is valid.
  index = std::clamp(index, 0, last);
  if (index == cur) return;
  // The pointer is moved out first, so erase removes an empty slot and not the object. The index
  // is the final position: moving A to 2 in A, B, C leaves B, C, and the insert gives B, C, A.
  auto self = std::move(sib[static_cast<std::size_t>(cur)]);
  sib.erase(sib.begin() + cur);
  sib.insert(sib.begin() + index, std::move(self));
}

void Object::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Object::SetParent(Object* parent) {
  if (!parent || parent == parent_) return;
  bool was = activeInHierarchy();
  // self owns the object between the two parents. An object without a parent has no owner here to
  // take it from, so it stays where it is.
  std::unique_ptr<Object> self = parent_ ? parent_->Detach(this) : nullptr;
  if (!self) return;
  parent->AddChild(std::move(self));
  // Hooks matter only if the move changed visibility, for example from a shown parent to a hidden
  // one.
  if (live_ && was != activeInHierarchy()) world_.OnActivationChanged(this, was);
}

Component* Object::AddComponent(std::unique_ptr<Component> c, TypeId type, const ClassInfo* info) {
  c->object_ = this;
  c->typeId_ = type;
  // Add<T>() passes no class info, so it is looked up by type; className() shows "?" if there is
  // none.
  c->classInfo_ = info ? info : world_.registry().FindByType(type);
  components_.push_back(std::move(c));
  return components_.back().get();
}

Object* Object::AddChild(std::unique_ptr<Object> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

// Hands ownership to the caller, who must keep the result or the object is deleted with its
// subtree. Null means that it was not a child of this one.
std::unique_ptr<Object> Object::Detach(Object* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      std::unique_ptr<Object> out = std::move(*it);
      children_.erase(it);
      out->parent_ = nullptr;
      return out;
    }
  }
  return nullptr;
}

}  // namespace eng

#include "ui/event_system.h"

#include <functional>
#include <unordered_set>

#include "platform/input.h"
#include "scene/graphic.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/widgets.h"

namespace eng {

Hit HitTest(World& world, Vec2 point) {
  Object* top = nullptr;
  // Walk in drawing order; the last object that takes the touch is the topmost.
  VisitShown(world, [&](Object& o, const DrawPlace& place) {
    bool takes = false;
    for (auto& c : o.components())
      if (Graphic* g = c->AsGraphic(); g && !c->isDestroyed()) takes = takes || g->TakesTouches();
    if (!takes) return;
    Rect r = WorldRect(o);
    if (r.Contains(point.x, point.y) && (!place.clipped || place.clip.Contains(point.x, point.y))) top = &o;
  });

  Hit hit;
  hit.object = top;
  for (Object* o = top; o; o = o->parent()) {
    if (Button* b = o->Get<Button>(); b && b->isEnabled()) {
      hit.button = b;
      break;
    }
    if (Slider* s = o->Get<Slider>(); s && s->isEnabled()) {
      hit.slider = s;
      break;
    }
    if (ScrollBar* sb = o->Get<ScrollBar>(); sb && sb->isEnabled()) {
      hit.scrollbar = sb;
      break;
    }
    if (ScrollView* sv = o->Get<ScrollView>(); sv && sv->isEnabled()) {
      hit.list = sv;
      break;
    }
  }
  return hit;
}

void EventSystem::Reset() {
  presses_.clear();
  structureSeen_ = -1;
}

void EventSystem::ForgetFreed(World& world) {
  if (structureSeen_ == world.structureGeneration()) return;
  structureSeen_ = world.structureGeneration();
  if (presses_.empty()) return;
  // Objects were freed: a held control may be gone with them. Only what is still in the tree is kept,
  // so a finger holding a button keeps its press while objects elsewhere come and go.
  std::unordered_set<const Component*> live;
  std::function<void(Object*)> walk = [&](Object* o) {
    for (auto& c : o->components()) live.insert(c.get());
    for (auto& k : o->children()) walk(k.get());
  };
  walk(&world.sceneRoot());
  walk(&world.persistentRoot());
  auto keep = [&](auto*& c) {
    if (c && !live.count(c)) c = nullptr;
  };
  for (auto& [id, p] : presses_) {
    keep(p.button);
    keep(p.slider);
    keep(p.bar);
    keep(p.list);
  }
}

void EventSystem::Release(const Press& p) {
  if (!p.button) return;
  for (auto& [id, other] : presses_)
    if (&other != &p && other.button == p.button) return;
  p.button->SetPressed(false);
}

void EventSystem::Down(World& world, const PointerEvent& e) {
  // A second touch down for a pointer that never lifted: its first press ends without a click.
  if (auto it = presses_.find(e.pointer); it != presses_.end()) {
    Press old = it->second;
    presses_.erase(it);
    Release(old);
  }
  Hit hit = HitTest(world, e.position);
  Press p;
  p.last = e.position;
  if (hit.button && hit.button->interactable) {
    p.button = hit.button;
  } else if (hit.slider && hit.slider->interactable) {
    p.slider = hit.slider;
  } else if (hit.scrollbar) {
    p.bar = hit.scrollbar;
  } else if (hit.list) {
    p.list = hit.list;
  }
  presses_[e.pointer] = p;
  if (p.button) {
    p.button->SetPressed(true);
    if (p.button->clickOn == Button::ClickOn::Down) p.button->Click();
  }
  if (p.slider) p.slider->DragTo(e.position.x, e.position.y);
  if (p.bar) p.bar->DragTo(e.position.x, e.position.y);
}

void EventSystem::Up(World& world, const PointerEvent& e) {
  auto it = presses_.find(e.pointer);
  if (it == presses_.end()) return;
  Press p = it->second;
  presses_.erase(it);
  Release(p);
  Button* b = p.button;
  if (b && !b->object()->isDestroyed() && b->isEnabled() && b->clickOn == Button::ClickOn::Up &&
      HitTest(world, e.position).button == b)
    b->Click();
}

void EventSystem::Dispatch(World& world, const Input& input) {
  auto alive = [](Component* c) { return c && !c->object()->isDestroyed() && c->isEnabled(); };
  for (const PointerEvent& e : input.pointerEvents()) {
    // A handler may have freed objects (a scene loaded at once): look before touching any control.
    ForgetFreed(world);
    switch (e.type) {
      case PointerEvent::Type::Down:
        Down(world, e);
        break;
      case PointerEvent::Type::Move: {
        auto it = presses_.find(e.pointer);
        if (it == presses_.end()) break;
        Press& p = it->second;
        if (alive(p.slider)) p.slider->DragTo(e.position.x, e.position.y);
        if (alive(p.bar)) p.bar->DragTo(e.position.x, e.position.y);
        if (alive(p.list)) p.list->ScrollBy(e.position.y - p.last.y);
        p.last = e.position;
        break;
      }
      case PointerEvent::Type::Up:
        Up(world, e);
        break;
      case PointerEvent::Type::Wheel: {
        Hit hit = HitTest(world, e.position);
        if (hit.list)
          hit.list->ScrollBy(-e.wheel * 60);
        else if (hit.scrollbar && hit.scrollbar->view)
          hit.scrollbar->view->ScrollBy(-e.wheel * 60);
        break;
      }
    }
  }
  ForgetFreed(world);
  if (input.FocusLost()) {
    // The fingers lifted somewhere the game could not see: nothing they held clicks.
    auto held = std::move(presses_);
    presses_.clear();
    for (auto& [id, p] : held)
      if (p.button) p.button->SetPressed(false);
  }
}

}  // namespace eng

#include "ui/event_system.h"

#include <functional>

#include "platform/input.h"
#include "scene/graphic.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/widgets.h"

namespace eng {

Hit HitTest(World& world, Vec2 point) {
  Object* top = nullptr;
  // Walk in drawing order; the last object that takes the touch is the topmost.
  std::function<void(Object*, bool, Rect)> walk = [&](Object* o, bool clipped, Rect clip) {
    if (!o->activeSelf() || o->isDestroyed()) return;
    bool takes = false, clips = false;
    for (auto& c : o->components())
      if (Graphic* g = c->AsGraphic(); g && !c->isDestroyed()) {
        takes = takes || g->TakesTouches();
        clips = clips || g->ClipsChildren();
      }
    Rect r = WorldRect(*o);
    if (takes && r.w > 0 && r.h > 0 && r.Contains(point.x, point.y) && (!clipped || clip.Contains(point.x, point.y)))
      top = o;
    if (clips) {
      clip = clipped ? Intersection(clip, r) : r;
      clipped = true;
    }
    for (auto& k : o->children()) walk(k.get(), clipped, clip);
  };
  for (auto& k : world.sceneRoot().children()) walk(k.get(), false, {});
  for (auto& k : world.persistentRoot().children()) walk(k.get(), false, {});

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
  if (pressed_) pressed_->SetPressed(false);
  pressed_ = nullptr;
  dragSlider_ = nullptr;
  dragBar_ = nullptr;
  dragList_ = nullptr;
}

void EventSystem::Dispatch(World& world, const Input& input) {
  // Controls of an old scene are gone after a load; never touch them.
  if (sceneSerial_ != world.structureGeneration()) {
    pressed_ = nullptr;
    dragSlider_ = nullptr;
    dragBar_ = nullptr;
    dragList_ = nullptr;
  }
  sceneSerial_ = world.structureGeneration();
  auto alive = [](Component* c) { return c && !c->object()->isDestroyed() && c->isEnabled(); };
  for (const PointerEvent& e : input.pointerEvents()) {
    switch (e.type) {
      case PointerEvent::Type::Down: {
        Hit hit = HitTest(world, e.position);
        last_ = e.position;
        if (hit.button && hit.button->interactable) {
          pressed_ = hit.button;
          pressed_->SetPressed(true);
        } else if (hit.slider && hit.slider->interactable) {
          dragSlider_ = hit.slider;
          dragSlider_->DragTo(e.position.x, e.position.y);
        } else if (hit.scrollbar) {
          dragBar_ = hit.scrollbar;
          dragBar_->DragTo(e.position.x, e.position.y);
        } else if (hit.list) {
          dragList_ = hit.list;
        }
        break;
      }
      case PointerEvent::Type::Move:
        if (alive(dragSlider_)) dragSlider_->DragTo(e.position.x, e.position.y);
        if (alive(dragBar_)) dragBar_->DragTo(e.position.x, e.position.y);
        if (alive(dragList_)) dragList_->ScrollBy(e.position.y - last_.y);
        last_ = e.position;
        break;
      case PointerEvent::Type::Up: {
        Button* b = alive(pressed_) ? pressed_ : nullptr;
        pressed_ = nullptr;
        dragSlider_ = nullptr;
        dragBar_ = nullptr;
        dragList_ = nullptr;
        if (b) {
          b->SetPressed(false);
          if (HitTest(world, e.position).button == b) b->Click();
        }
        break;
      }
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
}

}  // namespace eng

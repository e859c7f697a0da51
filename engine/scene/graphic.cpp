/*
 * Walks the scene tree depth first and works out where each shown object lies and what clips it.
 * BuildDrawList runs on VisitShown and lets the enabled graphics of each visited object append
 * their commands, so the order of the walk becomes the order of drawing.
 */
#include "scene/graphic.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "scene/object.h"
#include "scene/world.h"

namespace eng {

Vec2 Graphic::BaseSize() const { return object()->size(); }

Graphic* FirstGraphic(const Object& o) {
  for (auto& c : o.components())
    if (Graphic* g = c->AsGraphic(); g && !c->isDestroyed()) return g;
  return nullptr;
}

Rect WorldRect(const Object& o) {
  Vec3 p = o.WorldPosition();
  Vec2 s = o.WorldScale();
  Vec2 size = o.size();
  if (Graphic* g = FirstGraphic(o)) size = g->BaseSize();
  // The absolute value keeps a mirrored object's size positive: width 40 at scale -2 gives 80.
  return {p.x, p.y, size.x * std::abs(s.x), size.y * std::abs(s.y)};
}

Rect Intersection(const Rect& a, const Rect& b) {
  // Rects hold a centre and a size. Centre 0, width 10 against centre 8, width 10 gives l = 3 and
  // r = 5: 2 wide around 4.
  float l = std::max(a.cx - a.w / 2, b.cx - b.w / 2), r = std::min(a.cx + a.w / 2, b.cx + b.w / 2);
  float bo = std::max(a.cy - a.h / 2, b.cy - b.h / 2), t = std::min(a.cy + a.h / 2, b.cy + b.h / 2);
  if (r <= l || t <= bo) return {(l + r) / 2, (bo + t) / 2, 0, 0};
  return {(l + r) / 2, (bo + t) / 2, r - l, t - bo};
}

void VisitShown(World& world, const std::function<void(Object&, const DrawPlace&)>& visit) {
  std::function<void(Object*, bool, Rect)> walk = [&](Object* o, bool clipped, Rect clip) {
    if (!o->activeSelf() || o->isDestroyed()) return;
    DrawPlace place{o->WorldPosition(), o->WorldScale(), clipped, clip};
    // The visit comes before the object's own clip is worked out, so a viewport clips its children
    // but not itself.
    visit(*o, place);
    bool clips = false;
    for (auto& c : o->components())
      if (Graphic* gr = c->AsGraphic(); gr && !c->isDestroyed()) clips = clips || gr->ClipsChildren();
    if (clips) {
      Vec2 size = o->size();
      Rect r{place.position.x, place.position.y, size.x * std::abs(place.scale.x), size.y * std::abs(place.scale.y)};
      // A nested viewport can only narrow the clip it inherits.
      clip = clipped ? Intersection(r, clip) : r;
      clipped = true;
    }
    for (auto& k : o->children()) walk(k.get(), clipped, clip);
  };
  for (auto& k : world.sceneRoot().children()) walk(k.get(), false, {});
  // Persistent objects come last, so they are drawn over the scene.
  for (auto& k : world.persistentRoot().children()) walk(k.get(), false, {});
}

std::vector<DrawCommand> BuildDrawList(World& world) {
  std::vector<DrawCommand> out;
  VisitShown(world, [&](Object& o, const DrawPlace& place) {
    for (auto& c : o.components())
      if (Graphic* gr = c->AsGraphic(); gr && !c->isDestroyed() && gr->isEnabled()) gr->AppendDraw(place, out);
  });
  return out;
}

}  // namespace eng

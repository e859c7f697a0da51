// A graphic is a component that shows something on its object's rectangle: a picture, a text, a
// burst of particles, or the clipped viewport of a list. Everything that walks the scene for what it
// shows (drawing, hit tests, animation tracks, automation) asks graphics through this one interface,
// so a new kind of visual component is added here and nowhere else.
#pragma once

#include <functional>
#include <vector>

#include "core/math.h"
#include "render/draw_list.h"
#include "scene/component.h"

namespace eng {

class World;

// Where an object is drawn this frame: its world placement and the clip its ancestors impose.
struct DrawPlace {
  Vec3 position;
  Vec2 scale{1, 1};
  bool clipped = false;
  Rect clip{};
};

class Graphic : public Component {
 public:
  Graphic* AsGraphic() override { return this; }

  // Adds what this component shows to the frame's list, backmost first.
  virtual void AppendDraw(const DrawPlace& place, std::vector<DrawCommand>& out) const = 0;
  // Whether a touch on the object's rectangle stops here (so a panel's backdrop keeps taps from what
  // lies beneath it).
  virtual bool TakesTouches() const { return false; }
  // Whether the object's children are clipped to its rectangle (a list's viewport).
  virtual bool ClipsChildren() const { return false; }
  // The rectangle's size before the object's scale.
  virtual Vec2 BaseSize() const;
  // The colour that animation tracks and automation address; null for a graphic without one.
  virtual Color* colorTarget() { return nullptr; }
};

// The first graphic of an object, or null.
Graphic* FirstGraphic(const Object& object);
// The canvas rectangle an object covers (its size or its picture's, scaled), for hit tests and taps.
Rect WorldRect(const Object& object);
// The part of `a` inside `b` (zero-sized when they do not meet).
Rect Intersection(const Rect& a, const Rect& b);
// Visits every object shown in the hierarchy in drawing order (backmost first), with where it is
// drawn and the clip its ancestors' viewports impose. Drawing and hit tests walk the scene this way
// alone, so a touch always lands on what the player sees on top.
void VisitShown(World& world, const std::function<void(Object&, const DrawPlace&)>& visit);
// Turns the shown part of a world into draw commands, backmost first.
std::vector<DrawCommand> BuildDrawList(World& world);

}  // namespace eng

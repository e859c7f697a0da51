// Routes touches to the interface. A touch goes to the topmost shown picture or label that takes
// touches under it (so a panel's backdrop stops taps to what lies beneath); the nearest button,
// slider, scroll bar or list on that object or its parents handles it. A button clicks when the touch
// is lifted over the same button it went down on.
#pragma once

#include <string>

#include "core/math.h"

namespace eng {

class World;
class Object;
class Input;
class Button;
class Slider;
class ScrollBar;
class ScrollView;

struct Hit {
  Object* object = nullptr;  // what takes the touch
  Button* button = nullptr;
  Slider* slider = nullptr;
  ScrollBar* scrollbar = nullptr;
  ScrollView* list = nullptr;
};

// The topmost object that takes a touch at a canvas point, with the control that handles it.
Hit HitTest(World& world, Vec2 point);

class EventSystem {
 public:
  // Handles this frame's touches.
  void Dispatch(World& world, const Input& input);
  // Forgets a press in progress (after a scene change).
  void Reset();

 private:
  Button* pressed_ = nullptr;
  Slider* dragSlider_ = nullptr;
  ScrollBar* dragBar_ = nullptr;
  ScrollView* dragList_ = nullptr;
  Vec2 last_{};
  long sceneSerial_ = -1;
};

}  // namespace eng

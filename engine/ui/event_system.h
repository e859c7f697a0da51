// Routes touches to the interface. A touch goes to the topmost shown picture or label that takes
// touches under it (so a panel's backdrop stops taps to what lies beneath); the nearest button,
// slider, scroll bar or list on that object or its parents handles it.
//
// Every pointer (the mouse, each finger) has its own press: one thumb can hold a button while the
// other taps another, and a finger that lifts ends only its own press or drag. A button clicks when
// the touch is lifted over the same button it went down on; a button set to click on the press
// (`"clickOn": "down"`) clicks as the touch arrives, in the same frame, before any Update runs.
// Losing the focus ends every press without a click.
#pragma once

#include <map>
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
struct PointerEvent;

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
  // Forgets every press in progress without touching its controls (their world is gone).
  void Reset();
  // How many pointers hold a press or a drag now.
  int pressesHeld() const { return static_cast<int>(presses_.size()); }

 private:
  struct Press {
    Button* button = nullptr;
    Slider* slider = nullptr;
    ScrollBar* bar = nullptr;
    ScrollView* list = nullptr;
    Vec2 last{};
  };
  void Down(World& world, const PointerEvent& e);
  void Up(World& world, const PointerEvent& e);
  // Ends a press: the button looks released unless another pointer still holds it.
  void Release(const Press& p);
  // Drops the controls whose objects were freed since the last look.
  void ForgetFreed(World& world);

  std::map<int, Press> presses_;  // by pointer id
  long structureSeen_ = -1;
};

}  // namespace eng

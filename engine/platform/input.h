// Input of one frame: keys that went down and touches (or mouse presses), in canvas units.
#pragma once

#include <set>
#include <vector>

#include "core/math.h"

namespace eng {

enum class Key { Back, Left, Right, Up, Space, Enter };

struct PointerEvent {
  enum class Type { Down, Move, Up, Wheel } type;
  Vec2 position;  // canvas units, origin at the centre, y up
  float wheel = 0;
};

class Input {
 public:
  // True when the key went down in this frame.
  bool GetKeyDown(Key k) const { return down_.count(k) > 0; }
  // The device's back key (Escape on the desktop, the back button on Android).
  bool BackPressed() const { return GetKeyDown(Key::Back); }

  void PressKey(Key k) { next_.insert(k); }
  void Pointer(PointerEvent e) { nextPointer_.push_back(e); }
  // Moves the queued input into the frame that is starting.
  void BeginFrame() {
    down_ = std::move(next_);
    next_.clear();
    pointer_ = std::move(nextPointer_);
    nextPointer_.clear();
  }
  const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }

 private:
  std::set<Key> down_, next_;
  std::vector<PointerEvent> pointer_, nextPointer_;
};

}  // namespace eng

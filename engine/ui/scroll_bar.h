// A vertical scroll bar: a handle dragged along a track; it scrolls the list that owns it.
#pragma once

#include <vector>

#include "scene/call.h"
#include "scene/component.h"
#include "scene/registry.h"

namespace eng {
class ScrollView;
}

namespace eng {

class ScrollBar : public Component {
 public:
  static void Describe(ClassBuilder<ScrollBar>& c);

  Object* handle = nullptr;
  float handleSize = 0.2f;  // fraction of the track the handle covers
  std::vector<Call> onValueChanged;
  ScrollView* view = nullptr;  // the list it scrolls, set by the list

  // 0 shows the bottom end of the list, 1 the top.
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The handle's share of the track, as the list it scrolls sizes it.
  void SetHandleSize(float size);
  void DragTo(float canvasX, float canvasY);
  void Awake() override;

 private:
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace eng

// A slider: a value between two ends set by dragging along it; its fill and handle follow the value.
#pragma once

#include <vector>

#include "scene/call.h"
#include "scene/component.h"
#include "scene/registry.h"

namespace eng {

class Slider : public Component {
 public:
  static void Describe(ClassBuilder<Slider>& c);

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  bool vertical = false;
  Object* fill = nullptr;    // its picture's fill follows the value
  Object* handle = nullptr;  // moved along the slider
  std::vector<Call> onValueChanged;

  float value() const { return value_; }
  // Sets the value (clamped, rounded for whole numbers) and runs the change handlers if it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float normalizedValue() const;
  // Sets the value from a touch at canvas point x (or y for a vertical slider), as a drag does.
  void DragTo(float canvasX, float canvasY);
  void Awake() override;

 private:
  float Adjust(float v) const;
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace eng

#include "ui/slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/image.h"
#include "ui/settings_reader.h"

namespace eng {

using namespace settings;

namespace {
std::string ConfigureSlider(Slider& c, const json& j, const RefResolver& r) {
  TRY(Opt(j, "min", c.minValue));
  TRY(Opt(j, "max", c.maxValue));
  TRY(Opt(j, "whole", c.wholeNumbers));
  TRY(Opt(j, "interactable", c.interactable));
  TRY(Opt(j, "vertical", c.vertical));
  TRY(OptObject(j, "fill", c.fill, r));
  TRY(OptObject(j, "handle", c.handle, r));
  if (j.contains("onValueChanged")) TRY(BindCalls(c.onValueChanged, j["onValueChanged"], r));
  float v = c.minValue;
  TRY(Opt(j, "value", v));
  c.SetValueWithoutNotify(v);
  return "";
}
}  // namespace

void Slider::Describe(ClassBuilder<Slider>& c) { c.Configure(&ConfigureSlider); }

void Slider::Awake() { UpdateVisuals(); }

float Slider::Adjust(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  float adjusted = Adjust(v);
  if (adjusted == value_) return;
  value_ = adjusted;
  UpdateVisuals();
  auto calls = onValueChanged;
  for (const Call& call : calls) call.Invoke();
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Adjust(v);
  UpdateVisuals();
}

void Slider::SetMinValue(float v) {
  minValue = v;
  SetValue(value_);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue = v;
  SetValue(value_);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::DragTo(float canvasX, float canvasY) {
  if (!interactable) return;
  Vec3 p = object()->WorldPosition();
  Vec2 s = object()->WorldScale();
  Vec2 size = object()->size();
  float length = (vertical ? size.y * s.y : size.x * s.x);
  if (length <= 0) return;
  float t = vertical ? (canvasY - (p.y - length / 2)) / length : (canvasX - (p.x - length / 2)) / length;
  SetValue(Lerp(minValue, maxValue, Clamp01(t)));
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (fill)
    if (Image* img = fill->Get<Image>()) {
      img->fillAmount = t;
      img->fillVertical = vertical;
    }
  if (handle && object()) {
    Vec2 size = object()->size();
    Vec3 hp = handle->localPosition();
    if (vertical)
      hp.y = (t - 0.5f) * size.y;
    else
      hp.x = (t - 0.5f) * size.x;
    handle->SetLocalPosition(hp);
  }
}

}  // namespace eng

/*
 * Keeps a slider's value within its range and shows it as a fill amount and a handle position.
 * Every new value passes through Adjust into value_, and UpdateVisuals draws from that. Handlers
 * run only from SetValue, so loading is silent but moving a limit can run them.
 */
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

namespace {
void ConfigureSlider(Slider& c, Settings& s) {
  s.Read("min", c.minValue);
  s.Read("max", c.maxValue);
  s.Read("whole", c.wholeNumbers);
  s.Read("interactable", c.interactable);
  s.Read("vertical", c.vertical);
  s.ReadObject("fill", c.fill);
  s.ReadObject("handle", c.handle);
  s.ReadCalls("onValueChanged", c.onValueChanged);
  // Without a value a new slider starts at its low end; an override keeps the template's value.
  float v = s.isOverride() ? c.value() : c.minValue;
  // The limits and the whole flag must be read before this, as Adjust clamps and rounds with them.
  s.Read("value", v);
  c.SetValueWithoutNotify(v);
}
}  // namespace

void Slider::Describe(ClassBuilder<Slider>& c) { c.Configure(&ConfigureSlider); }

void Slider::Awake() { UpdateVisuals(); }

float Slider::Adjust(float v) const {
  // The ends may come in reverse order, which std::clamp does not accept.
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
  // The loop walks a copy, so a handler may change onValueChanged without upsetting it.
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
  // SetValue returns early if the value still fits, yet its share has moved: 5 in 0 to 10 goes
  // from 0.5 to 0.375 when the low end becomes 2.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue = v;
  SetValue(value_);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. Reversed ends work: 7.5 between 10 and 0 gives 0.25.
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
  // The position is the centre: 200 long and centred at 100, a touch at 150 gives 0.75.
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

/*
 * Turns a drag along the track into a value from 0 to 1 and places the handle to match. Drags go
 * through SetValue, which also tells the list and runs the handlers; configuring only stores the
 * value and moves the handle.
 */
#include "ui/scroll_bar.h"

#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/scroll_view.h"
#include "ui/settings_reader.h"

namespace eng {

namespace {
void ConfigureScrollBar(ScrollBar& c, Settings& s) {
  s.ReadObject("handle", c.handle);
  s.Read("handleSize", c.handleSize);
  s.ReadCalls("onValueChanged", c.onValueChanged);
  float v = s.isOverride() ? c.value() : 0;
  s.Read("value", v);
  c.SetValueWithoutNotify(v);
}
}  // namespace

void ScrollBar::Describe(ClassBuilder<ScrollBar>& c) { c.Configure(&ConfigureScrollBar); }

void ScrollBar::Awake() { UpdateVisuals(); }

void ScrollBar::SetValue(float v) {
  v = Clamp01(v);
  if (v == value_) return;
  // Stored before the list is told, because its Relayout reads the value back from here.
  value_ = v;
  UpdateVisuals();
  if (view) view->OnScrollbar(value_);
  auto calls = onValueChanged;
  for (const Call& call : calls) call.Invoke();
}

void ScrollBar::SetValueWithoutNotify(float v) {
  value_ = Clamp01(v);
  UpdateVisuals();
}

void ScrollBar::SetHandleSize(float size) {
  if (size == handleSize) return;
  handleSize = size;
  UpdateVisuals();
}

void ScrollBar::DragTo(float, float canvasY) {
  Vec3 p = object()->WorldPosition();
  float h = object()->size().y * object()->WorldScale().y;
  if (h <= 0) return;
  SetValue((canvasY - (p.y - h / 2)) / h);
}

void ScrollBar::UpdateVisuals() {
  if (!handle || !object()) return;
  float h = object()->size().y;
  float travel = h * (1 - handleSize);
  Vec3 hp = handle->localPosition();
  // Offset from the track's centre: with height 200 and handle size 0.2, travel is 160, so value 1
  // gives 80 and the handle's top meets the track's.
  hp.y = (value_ - 0.5f) * travel;
  handle->SetLocalPosition(hp);
  Vec2 hs = handle->size();
  handle->SetSize({hs.x, h * handleSize});
}

}  // namespace eng

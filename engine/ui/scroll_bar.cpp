#include "ui/scroll_bar.h"

#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/scroll_view.h"
#include "ui/settings_reader.h"

namespace eng {

using namespace settings;

namespace {
std::string ConfigureScrollBar(ScrollBar& c, const json& j, const RefResolver& r) {
  TRY(OptObject(j, "handle", c.handle, r));
  TRY(Opt(j, "handleSize", c.handleSize));
  if (j.contains("onValueChanged")) TRY(BindCalls(c.onValueChanged, j["onValueChanged"], r));
  float v = 0;
  TRY(Opt(j, "value", v));
  c.SetValueWithoutNotify(v);
  return "";
}
}  // namespace

void ScrollBar::Describe(ClassBuilder<ScrollBar>& c) { c.Configure(&ConfigureScrollBar); }

void ScrollBar::Awake() { UpdateVisuals(); }

void ScrollBar::SetValue(float v) {
  v = Clamp01(v);
  if (v == value_) return;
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
  hp.y = (value_ - 0.5f) * travel;
  handle->SetLocalPosition(hp);
  Vec2 hs = handle->size();
  handle->SetSize({hs.x, h * handleSize});
}

}  // namespace eng

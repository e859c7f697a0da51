#include "ui/scroll_view.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/scroll_bar.h"
#include "ui/settings_reader.h"

namespace eng {

namespace {
void ConfigureScrollView(ScrollView& c, Settings& s) {
  s.ReadObject("content", c.content);
  s.ReadComponent("scrollbar", c.scrollbar, "ScrollBar");
  s.Read("spacing", c.spacing);
  s.Read("padding", c.padding);
}
}  // namespace

void ScrollView::Describe(ClassBuilder<ScrollView>& c) { c.Configure(&ConfigureScrollView); }

void ScrollView::Awake() {
  if (scrollbar) scrollbar->view = this;
  Relayout();
}

void ScrollView::Update() { Relayout(); }

void ScrollView::OnScrollbar(float value) {
  value_ = value;
  Relayout();
}

void ScrollView::ScrollBy(float units) {
  float viewport = object()->size().y;
  float overflow = contentHeight_ - viewport;
  if (overflow <= 0) return;
  float v = Clamp01(value_ + units / overflow);
  if (scrollbar)
    scrollbar->SetValue(v);
  else
    OnScrollbar(v);
}

void ScrollView::Relayout() {
  if (!content) return;
  if (scrollbar) value_ = scrollbar->value();
  // Children from the top, each by its own height.
  float y = -padding;
  for (auto& child : content->children()) {
    if (!child->activeSelf() || child->isDestroyed()) continue;
    float h = child->size().y;
    Vec3 p = child->localPosition();
    p.y = y - h / 2;
    child->SetLocalPosition(p);
    y -= h + spacing;
  }
  contentHeight_ = -y - spacing + padding;
  if (contentHeight_ < 0) contentHeight_ = 0;
  float viewport = object()->size().y;
  float overflow = std::max(0.0f, contentHeight_ - viewport);
  // The content's top sits at the viewport's top when showing the top (value 1).
  Vec3 cp = content->localPosition();
  cp.y = viewport / 2 + (1 - value_) * overflow;
  content->SetLocalPosition(cp);
  Vec2 cs = content->size();
  content->SetSize({cs.x, contentHeight_});
  if (scrollbar) scrollbar->handleSize = overflow > 0 ? std::clamp(viewport / contentHeight_, 0.1f, 1.0f) : 1.0f;
}

}  // namespace eng

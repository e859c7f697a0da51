#include "ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/scroll_bar.h"
#include "ui/settings_reader.h"
#include "ui/text.h"

namespace eng {

namespace {
void ConfigureScrollView(ScrollView& c, Settings& s) {
  s.ReadObject("content", c.content);
  s.ReadComponent("scrollbar", c.scrollbar, "ScrollBar");
  s.Read("spacing", c.spacing);
  s.Read("padding", c.padding);
  s.Read("fitText", c.fitText);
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
  // Value 1 shows the top: moving the content up lowers it.
  float v = Clamp01(value_ - units / overflow);
  if (scrollbar)
    scrollbar->SetValue(v);
  else
    OnScrollbar(v);
}

void ScrollView::FitEntry(Object& entry) const {
  Object* label = entry.Child(fitText);
  Text* text = label && label->activeSelf() && !label->isDestroyed() ? label->Get<Text>() : nullptr;
  if (!text || !text->isEnabled() || !world().text()) return;
  // All in the entry's units: the label's box is its size times its own scale.
  float sy = std::abs(label->localScale().y);
  if (sy == 0) return;
  float entryH = entry.size().y;
  float boxH = label->size().y * sy;
  float y = label->localPosition().y;
  float above = entryH / 2 - (y + boxH / 2), below = (y - boxH / 2) + entryH / 2;
  float measured = text->MeasuredHeight() * sy;
  float fitted = std::max(0.0f, above + measured + below);
  // Laying out a fitted entry again must leave it exactly as it is: the screen is redrawn only when
  // something moved, so rounding must not nudge it a little every frame.
  constexpr float kSettled = 0.01f;
  if (std::abs(fitted - entryH) < kSettled && std::abs(measured - boxH) < kSettled) return;
  float grow = fitted - entryH;
  for (auto& child : entry.children()) {
    if (child.get() == label) continue;
    Vec3 p = child->localPosition();
    p.y += grow / 2;
    child->SetLocalPosition(p);
  }
  entry.SetSize({entry.size().x, fitted});
  label->SetSize({label->size().x, measured / sy});
  Vec3 p = label->localPosition();
  p.y = fitted / 2 - above - measured / 2;
  label->SetLocalPosition(p);
}

void ScrollView::Relayout() {
  if (!content) return;
  if (scrollbar) value_ = scrollbar->value();
  // Children from the top, each by its own height.
  float y = -padding;
  for (auto& child : content->children()) {
    if (!child->activeSelf() || child->isDestroyed()) continue;
    if (!fitText.empty()) FitEntry(*child);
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
  if (scrollbar) scrollbar->SetHandleSize(overflow > 0 ? std::clamp(viewport / contentHeight_, 0.1f, 1.0f) : 1.0f);
}

}  // namespace eng

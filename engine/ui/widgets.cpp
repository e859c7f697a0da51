#include "ui/widgets.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

using json = nlohmann::json;

namespace {

// Reads optional settings of a component's scene entry; each returns an error message or empty.
template <class T>
std::string Opt(const json& j, const char* key, T& out) {
  if (!j.contains(key)) return "";
  const json& v = j[key];
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) return std::string("'") + key + "' expects true or false";
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!v.is_number()) return std::string("'") + key + "' expects a number";
  } else {
    if (!v.is_string()) return std::string("'") + key + "' expects a string";
  }
  out = v.get<T>();
  return "";
}

std::string OptColor(const json& j, const char* key, Color& out) {
  if (!j.contains(key)) return "";
  return JsonFloats(j[key], &out.r, 4) ? "" : std::string("'") + key + "' expects [r, g, b, a]";
}

std::string OptObject(const json& j, const char* key, Object*& out, const RefResolver& r) {
  if (!j.contains(key)) return "";
  if (!j[key].is_string()) return std::string("'") + key + "' expects an object path";
  out = r.find(j[key].get<std::string>());
  return out ? "" : std::string("'") + key + "': no object at '" + j[key].get<std::string>() + "'";
}

#define TRY(expr)                   \
  do {                              \
    std::string err_ = (expr);      \
    if (!err_.empty()) return err_; \
  } while (0)

std::string ConfigureImage(Image& c, const json& j, const RefResolver&) {
  if (j.contains("sprite")) {
    if (!j["sprite"].is_string()) return "'sprite' expects a resource path";
    c.sprite = c.world().resources().LoadSprite(j["sprite"].get<std::string>());
  } else {
    c.solid = true;
  }
  TRY(OptColor(j, "color", c.color));
  TRY(Opt(j, "raycast", c.raycastTarget));
  TRY(Opt(j, "fill", c.fillAmount));
  TRY(Opt(j, "fillVertical", c.fillVertical));
  return "";
}

std::string ConfigureText(Text& c, const json& j, const RefResolver&) {
  TRY(Opt(j, "text", c.text));
  TRY(Opt(j, "size", c.fontSize));
  TRY(OptColor(j, "color", c.color));
  TRY(Opt(j, "wrap", c.wrap));
  TRY(Opt(j, "bold", c.bold));
  TRY(Opt(j, "lineSpacing", c.lineSpacing));
  TRY(Opt(j, "raycast", c.raycastTarget));
  TRY(OptColor(j, "outline", c.outlineColor));
  TRY(Opt(j, "outlineWidth", c.outlineWidth));
  std::string a = "center", v = "middle";
  TRY(Opt(j, "align", a));
  TRY(Opt(j, "valign", v));
  if (a == "left")
    c.align = HAlign::Left;
  else if (a == "right")
    c.align = HAlign::Right;
  else if (a == "center")
    c.align = HAlign::Center;
  else
    return "'align' is left, center or right";
  if (v == "top")
    c.valign = VAlign::Top;
  else if (v == "bottom")
    c.valign = VAlign::Bottom;
  else if (v == "middle")
    c.valign = VAlign::Middle;
  else
    return "'valign' is top, middle or bottom";
  return "";
}

std::string ConfigureButton(Button& c, const json& j, const RefResolver& r) {
  TRY(Opt(j, "interactable", c.interactable));
  if (j.contains("onClick")) TRY(BindCalls(c.onClick, j["onClick"], r));
  if (j.contains("graphic")) {
    Object* o = nullptr;
    TRY(OptObject(j, "graphic", o, r));
    c.targetGraphic = o->Get<Image>();
    if (!c.targetGraphic) return "'graphic' has no picture";
  }
  return "";
}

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

std::string ConfigureScrollBar(ScrollBar& c, const json& j, const RefResolver& r) {
  TRY(OptObject(j, "handle", c.handle, r));
  TRY(Opt(j, "handleSize", c.handleSize));
  if (j.contains("onValueChanged")) TRY(BindCalls(c.onValueChanged, j["onValueChanged"], r));
  float v = 0;
  TRY(Opt(j, "value", v));
  c.SetValueWithoutNotify(v);
  return "";
}

std::string ConfigureScrollView(ScrollView& c, const json& j, const RefResolver& r) {
  TRY(OptObject(j, "content", c.content, r));
  Object* bar = nullptr;
  TRY(OptObject(j, "scrollbar", bar, r));
  if (bar) {
    c.scrollbar = bar->Get<ScrollBar>();
    if (!c.scrollbar) return "'scrollbar' has no scroll bar";
  }
  TRY(Opt(j, "spacing", c.spacing));
  TRY(Opt(j, "padding", c.padding));
  return "";
}

}  // namespace

// --- Image ---------------------------------------------------------------------------------------------

void Image::Describe(ClassBuilder<Image>& c) { c.Configure(&ConfigureImage); }

Vec2 Image::BaseSize() const {
  const Vec2& s = object()->size();
  if (s.x > 0 && s.y > 0) return s;
  if (sprite) return {sprite->width, sprite->height};
  return s;
}

void Text::Describe(ClassBuilder<Text>& c) { c.Configure(&ConfigureText); }

// --- Button --------------------------------------------------------------------------------------------

void Button::Describe(ClassBuilder<Button>& c) { c.Configure(&ConfigureButton); }

void Button::Awake() {
  if (!targetGraphic) targetGraphic = object()->Get<Image>();
  ApplyTint();
}

void Button::SetInteractable(bool on) {
  interactable = on;
  if (!on) pressed_ = false;
  ApplyTint();
}

void Button::SetPressed(bool pressed) {
  pressed_ = pressed && interactable;
  ApplyTint();
}

void Button::ApplyTint() {
  if (!targetGraphic) return;
  // Disabled buttons stay visible but greyed, so a locked Part reads as locked.
  if (!interactable)
    targetGraphic->tint = {0.62f, 0.62f, 0.66f, 1};
  else if (pressed_)
    targetGraphic->tint = {0.8f, 0.8f, 0.8f, 1};
  else
    targetGraphic->tint = {1, 1, 1, 1};
}

void Button::Click() {
  if (!interactable || !isEnabled()) return;
  // Copy: a handler may rebind or destroy this button.
  auto calls = onClick;
  for (const Call& call : calls) call.Invoke();
}

// --- Slider --------------------------------------------------------------------------------------------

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

// --- ScrollBar -----------------------------------------------------------------------------------------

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

// --- ScrollView ----------------------------------------------------------------------------------------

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

void RegisterUiClasses(Registry& r) {
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<Button>("Button");
  r.Register<Slider>("Slider");
  r.Register<ScrollBar>("ScrollBar");
  r.Register<ScrollView>("ScrollView");
}

}  // namespace eng

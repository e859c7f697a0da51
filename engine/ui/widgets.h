// The user-interface components: pictures, text labels, buttons, sliders, scroll bars and the scroll
// view of a list. Their rectangle is their object's size (or, for a picture without one, its sprite's
// size), centred on the object's position. A press goes to the topmost shown picture or label that
// takes touches (ui/event_system.h); a button on that object or on one of its parents gets it.
#pragma once

#include <string>
#include <vector>

#include "core/math.h"
#include "render/sprite.h"
#include "scene/call.h"
#include "scene/component.h"
#include "scene/registry.h"

namespace eng {

class Image : public Component {
 public:
  static void Describe(ClassBuilder<Image>& c);

  const Sprite* sprite = nullptr;
  Color color{};
  bool raycastTarget = true;
  // Part of the picture drawn, from the left (or the bottom when vertical): bars and gauges.
  float fillAmount = 1;
  bool fillVertical = false;
  // Tint the owning button applies (pressed, disabled); multiplied with `color` when drawn.
  Color tint{};
  // Without a sprite, a picture set up with none is a plain rectangle of its colour (backdrops,
  // flashes); one whose sprite is missing draws nothing rather than a white hole.
  bool solid = false;

  void SetSprite(const Sprite* s) { sprite = s; }
  void SetAlpha(float a) { color.a = a; }
  // The size drawn before the object's scale: the object's size, else the sprite's.
  Vec2 BaseSize() const;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Component {
 public:
  static void Describe(ClassBuilder<Text>& c);

  std::string text;
  float fontSize = 32;  // canvas units
  Color color{};
  HAlign align = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.25f;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // units; 0 draws no outline
  bool raycastTarget = false;

  void SetText(std::string t) { text = std::move(t); }
};

class Button : public Component {
 public:
  static void Describe(ClassBuilder<Button>& c);

  bool interactable = true;
  std::vector<Call> onClick;
  // The picture that shows the pressed and disabled looks; the object's own by default.
  Image* targetGraphic = nullptr;

  void Awake() override;
  void SetInteractable(bool on);
  void SetPressed(bool pressed);
  // A completed tap: runs the bound handlers when the button is usable.
  void Click();

 private:
  void ApplyTint();
  bool pressed_ = false;
};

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

class ScrollView;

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
  void DragTo(float canvasX, float canvasY);
  void Awake() override;

 private:
  void UpdateVisuals();
  float value_ = 0;
};

// A vertical list seen through a clipped viewport (the story log). The content's children are laid
// out top to bottom; the scroll bar's value 0 shows the bottom of the list (the newest entries).
class ScrollView : public Component {
 public:
  static void Describe(ClassBuilder<ScrollView>& c);

  Object* content = nullptr;
  ScrollBar* scrollbar = nullptr;
  float spacing = 8;
  float padding = 12;

  void Awake() override;
  void Update() override;
  // Lays the children out now and places the content for the current scroll value.
  void Relayout();
  void ScrollBy(float units);
  float contentHeight() const { return contentHeight_; }
  void OnScrollbar(float value);

 private:
  float contentHeight_ = 0;
  float value_ = 0;
};

void RegisterUiClasses(Registry& r);

}  // namespace eng

#pragma once

#include "scene/graphic.h"
#include "scene/registry.h"

namespace eng {
class ScrollBar;
}

namespace eng {

// A vertical list seen through a clipped viewport (the story log). The content's children are laid
// out top to bottom; the scroll bar's value 0 shows the bottom of the list (the newest entries).
class ScrollView : public Graphic {
 public:
  static void Describe(ClassBuilder<ScrollView>& c);

  Object* content = nullptr;
  ScrollBar* scrollbar = nullptr;
  float spacing = 8;
  float padding = 12;

  void Awake() override;
  void Update() override;
  // A viewport shows its children, clipped; it draws nothing of its own.
  void AppendDraw(const DrawPlace&, std::vector<DrawCommand>&) const override {}
  bool ClipsChildren() const override { return true; }
  // Lays the children out now and places the content for the current scroll value.
  void Relayout();
  void ScrollBy(float units);
  float contentHeight() const { return contentHeight_; }
  void OnScrollbar(float value);

 private:
  float contentHeight_ = 0;
  float value_ = 0;
};

}  // namespace eng

#pragma once

#include <string>

#include "scene/graphic.h"
#include "scene/registry.h"

namespace eng {
class ScrollBar;
}

namespace eng {

// A vertical list seen through a clipped viewport (the story log). The content's children are laid
// out top to bottom; the scroll bar's value 0 shows the bottom of the list (the newest entries).
//
// Entries whose height depends on their text (a log line in Korean wraps differently from the same
// line in English) name that text with `fitText`: the child of each entry by that name is a label
// whose box becomes exactly as tall as its wrapped text, the margins above and below it stay as the
// template has them, and the entry grows or shrinks by the difference. Its other children keep their
// distance to the entry's top, and its own picture stretches with it. Entries without such a child,
// and worlds without text layout, keep their fixed heights.
class ScrollView : public Graphic {
 public:
  static void Describe(ClassBuilder<ScrollView>& c);

  Object* content = nullptr;
  ScrollBar* scrollbar = nullptr;
  float spacing = 8;
  float padding = 12;
  std::string fitText;  // name of each entry's child whose text sets the entry's height; empty: none

  void Awake() override;
  void Update() override;
  // A viewport shows its children, clipped; it draws nothing of its own.
  void AppendDraw(const DrawPlace&, std::vector<DrawCommand>&) const override {}
  bool ClipsChildren() const override { return true; }
  // Lays the children out now and places the content for the current scroll value.
  void Relayout();
  // Moves the content up by `units` (down for a negative amount), as a finger dragging it does;
  // clamped to the list's ends.
  void ScrollBy(float units);
  float contentHeight() const { return contentHeight_; }
  void OnScrollbar(float value);

 private:
  // Resizes one entry around its fitted text; nothing changes when it already fits.
  void FitEntry(Object& entry) const;
  float contentHeight_ = 0;
  float value_ = 0;
};

}  // namespace eng

// A button: a tap that goes down and comes up on it runs its handlers; its picture shows the pressed
// and disabled looks. Where timing matters (a punch lands when the thumb hits the glass) a button
// clicks on the press instead: `"clickOn": "down"` in its scene entry.
#pragma once

#include <vector>

#include "scene/call.h"
#include "scene/component.h"
#include "scene/registry.h"

namespace eng {
class Image;
}

namespace eng {

class Button : public Component {
 public:
  static void Describe(ClassBuilder<Button>& c);

  // When a touch clicks the button: lifted over it (menus), or as it goes down on it.
  enum class ClickOn { Up, Down };

  bool interactable = true;
  ClickOn clickOn = ClickOn::Up;
  std::vector<Call> onClick;
  // The picture that shows the pressed and disabled looks; the object's own by default.
  Image* targetGraphic = nullptr;

  void Awake() override;
  void SetInteractable(bool on);
  void SetPressed(bool pressed);
  // A completed tap (or a press, for a button that clicks on the press): runs the bound handlers when
  // the button is usable.
  void Click();

 private:
  void ApplyTint();
  bool pressed_ = false;
};

}  // namespace eng

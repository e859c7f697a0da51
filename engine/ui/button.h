// A button: a tap that goes down and comes up on it runs its handlers; its picture shows the pressed
// and disabled looks.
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

}  // namespace eng

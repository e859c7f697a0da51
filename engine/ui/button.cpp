/*
 * Keeps a button's state and its picture's tint in step: both setters end in ApplyTint, which
 * picks one of three tints, disabled winning over pressed. Click changes neither, and checks that
 * the button is usable at the moment it is called.
 */
#include "ui/button.h"

#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/image.h"
#include "ui/settings_reader.h"

namespace eng {

namespace {
void ConfigureButton(Button& c, Settings& s) {
  s.Read("interactable", c.interactable);
  s.ReadChoice("clickOn", c.clickOn, {{"up", Button::ClickOn::Up}, {"down", Button::ClickOn::Down}});
  s.ReadCalls("onClick", c.onClick);
  s.ReadComponent("graphic", c.targetGraphic, "Image");
}
}  // namespace

void Button::Describe(ClassBuilder<Button>& c) { c.Configure(&ConfigureButton); }

void Button::Awake() {
  // This may still find nothing; ApplyTint then returns early and the button clicks without
  // showing its state.
  if (!targetGraphic) targetGraphic = object()->Get<Image>();
  ApplyTint();
}

void Button::SetInteractable(bool on) {
  interactable = on;
  // Otherwise enabling the button again would bring back a stale pressed look.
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

}  // namespace eng

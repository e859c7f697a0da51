#include "ui/button.h"

#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/image.h"
#include "ui/settings_reader.h"

namespace eng {

using namespace settings;

namespace {
std::string ConfigureButton(Button& c, const json& j, const RefResolver& r) {
  TRY(Opt(j, "interactable", c.interactable));
  std::string clickOn = c.clickOn == Button::ClickOn::Down ? "down" : "up";
  TRY(Opt(j, "clickOn", clickOn));
  if (clickOn != "up" && clickOn != "down") return "'clickOn' expects \"up\" or \"down\"";
  c.clickOn = clickOn == "down" ? Button::ClickOn::Down : Button::ClickOn::Up;
  if (j.contains("onClick")) TRY(BindCalls(c.onClick, j["onClick"], r));
  if (j.contains("graphic")) {
    Object* o = nullptr;
    TRY(OptObject(j, "graphic", o, r));
    c.targetGraphic = o->Get<Image>();
    if (!c.targetGraphic) return "'graphic' has no picture";
  }
  return "";
}
}  // namespace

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

}  // namespace eng

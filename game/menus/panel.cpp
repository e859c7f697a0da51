/*
 * Runs the shared life of a popup: enabling shows the backdrop, Close starts the animation, and
 * its end calls the handler given at construction. That handler is the panel's own, and it calls
 * HideWindow when the panel is really done.
 */
#include "menus/panel.h"

#include "platform/input.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"
#include "ui/widgets.h"

namespace game {

void ClosePanel(eng::World& world, eng::Object* window, bool unscaled, std::function<void()> onClosed) {
  if (!window) return;
  world.tweens().Scale(window, {0, 0, 0}, kPanelCloseSeconds).SetEase(eng::Ease::InBack).SetUnscaled(unscaled);
  eng::Image* image = window->Get<eng::Image>();
  if (!image) {
    // A window without a picture still closes: the handler follows the shrink instead.
    world.tweens()
        .Float(
            window, [] { return 0.0f; }, [](float) {}, 1, kPanelCloseSeconds)
        .SetUnscaled(unscaled)
        .OnComplete(std::move(onClosed));
    // onClosed has been moved away and image is null, so the fade below must not be reached.
    return;
  }
  world.tweens()
      .Float(
          window, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0, kPanelCloseSeconds)
      .SetEase(eng::Ease::Linear)
      .SetUnscaled(unscaled)
      .OnComplete(std::move(onClosed));
}

void Popup::OnEnable() {
  closing_ = false;
  if (GO_Panel) GO_Panel->SetActive(true);
}

void Popup::OnDisable() {
  if (GO_Panel) GO_Panel->SetActive(false);
}

void Popup::Update() {
  if (S_Singleton && S_Singleton->*flag_ && !closing_ && world().input().BackPressed()) OnClickClose();
}

void Popup::OnClickClose() {
  if (closing_) return;
  if (SC_Sounds) SC_Sounds->PlayBack();
  Close();
}

// Plays no sound, so a panel's own buttons can close it with a different one.
void Popup::Close() {
  if (closing_) return;
  closing_ = true;
  ClosePanel(world(), GO_Window, unscaled_, onClosed_);
}

void Popup::HideWindow() {
  closing_ = false;
  if (S_Singleton) S_Singleton->*flag_ = false;
  // The window carries the controller, so hiding it leads to OnDisable, which takes the backdrop
  // down.
  if (GO_Window) GO_Window->SetActive(false);
}

}  // namespace game

#include "menus/panel.h"

#include "scene/world.h"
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
    return;
  }
  world.tweens()
      .Float(
          window, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0, kPanelCloseSeconds)
      .SetEase(eng::Ease::Linear)
      .SetUnscaled(unscaled)
      .OnComplete(std::move(onClosed));
}

}  // namespace game

// The closing animation every popup window shares: the window shrinks to nothing with the in-back
// curve while its picture fades out, both over 0.4 s; when the fade ends, `onClosed` runs (the
// panel's CallbackShowOff). Panels over a paused scene close in unscaled time.
#pragma once

#include <functional>

namespace eng {
class Object;
class World;
}  // namespace eng

namespace game {

inline constexpr float kPanelCloseSeconds = 0.4f;

void ClosePanel(eng::World& world, eng::Object* window, bool unscaled, std::function<void()> onClosed);

}  // namespace game

// What every popup window of the game shares: the dimmed backdrop shown with the window, the back key
// and the close button, and the closing animation — the window shrinks to nothing with the in-back
// curve while its picture fades out, both over 0.4 s, and when the fade ends the panel's
// CallbackShowOff runs. The panel's popup flag in the game state stays set until then, so the screen
// behind knows a panel is still open while it closes. Panels over a paused scene close in real time.
// A panel closes once: while its closing plays, the back key, the close button and the panel's own
// buttons that close it do nothing (a second closing would end a frame after the first, hide the
// panel again if it had just been reopened and unpause the scene under it).
#pragma once

#include <functional>

#include "scene/component.h"
#include "scene/object.h"
#include "scene/registry.h"

namespace eng {
class World;
}

namespace game {

class Singleton;
class SoundsController;

inline constexpr float kPanelCloseSeconds = 0.4f;

void ClosePanel(eng::World& world, eng::Object* window, bool unscaled, std::function<void()> onClosed);

class Popup : public eng::Component {
 public:
  Singleton* S_Singleton = nullptr;
  SoundsController* SC_Sounds = nullptr;
  eng::Object* GO_Panel = nullptr;   // the dimmed backdrop
  eng::Object* GO_Window = nullptr;  // the window; it carries the panel's controller

  void OnEnable() override;
  void OnDisable() override;
  // While the panel's flag is set, the back key closes it (with the back sound).
  void Update() override;
  void OnClickClose();
  // From the start of the closing until the panel is shown again.
  bool closing() const { return closing_; }

 protected:
  Popup(bool Singleton::*flag, bool unscaled, std::function<void()> onClosed)
      : flag_(flag), unscaled_(unscaled), onClosed_(std::move(onClosed)) {}
  // Starts the closing, unless it is already under way.
  void Close();
  // The end of every closing: the flag cleared and the window hidden.
  void HideWindow();
  template <class C>
  static void DescribePopup(eng::ClassBuilder<C>& c) {
    VD_FIELD(c, S_Singleton);
    VD_FIELD(c, SC_Sounds);
    VD_FIELD(c, GO_Panel);
    VD_FIELD(c, GO_Window);
  }

 private:
  bool Singleton::*flag_;
  bool unscaled_;
  std::function<void()> onClosed_;
  bool closing_ = false;
};

}  // namespace game

// The start-up scene: it holds the game state, starts the menu tune, and when its opening animation
// ends shows the loading text while the main menu loads in the background.
#pragma once

#include "scene/component.h"
#include "scene/object.h"
#include "scene/registry.h"

namespace game {

class Singleton;

class IntroController : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<IntroController>& c);

  Singleton* S_Singleton = nullptr;
  eng::Object* GO_LoadingText = nullptr;

  void Start() override;
  // Called by the intro animation when it ends.
  void CallbackShowLoading();
  eng::Sequence ShowLoading();
};

}  // namespace game

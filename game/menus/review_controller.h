// The review prompt of the Part 2 story scenes: thanks the player and offers the game's review page
// in the store of the build's market. It opens once per installation, at the end of chapter 9, over
// the paused story, so it animates in unscaled time.
#pragma once

#include <string>

#include "menus/panel.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "ui/widgets.h"

namespace game {

class Singleton;
class SoundsController;

class ReviewController : public Popup {
 public:
  ReviewController();
  static void Describe(eng::ClassBuilder<ReviewController>& c);

  std::string sLanguage;
  eng::Text* Txt_ReviewText = nullptr;
  eng::Text* Txt_Review = nullptr;
  eng::Text* Txt_Close = nullptr;

  void Start() override;
  void InitLanguage();
  void OnClickReview();
  void CallbackShowOff();
};

}  // namespace game

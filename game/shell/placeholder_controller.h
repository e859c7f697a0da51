// Stands in for a scene whose screens are not built yet: shows the scene's name, starts the tune the
// real scene would (a battle its battle tune, any other scene its story tune), and opens the panels
// the real scene hosts as it would (paused), so that every hand-over and panel can already be walked.
#pragma once

#include "scene/component.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "ui/widgets.h"

namespace game {

class Singleton;
class SoundsController;

class PlaceholderController : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<PlaceholderController>& c);
  eng::Text* Txt_Name = nullptr;
  SoundsController* SC_Sounds = nullptr;
  eng::Object* GO_Setting = nullptr;
  eng::Object* GO_Tutorial = nullptr;
  eng::Object* GO_Review = nullptr;

  void Start() override;
  void Update() override;
  // As a story scene or a battle opens them: the game pauses first.
  void OnClickSettings();
  void OnClickTutorial();
  // As the chapter 9 story offers the review.
  void OpenReview();
};

}  // namespace game

// Stands in for a scene whose screens are not built yet: shows the scene's name and starts the tune
// the real scene would (a battle its battle tune, any other scene its story tune), so that every
// hand-over of the game can already be walked.
#pragma once

#include "scene/component.h"
#include "scene/registry.h"
#include "ui/widgets.h"

namespace game {

class PlaceholderController : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<PlaceholderController>& c);
  eng::Text* Txt_Name = nullptr;
  void Start() override;
  void OnDestroy() override { Txt_Name = nullptr; }
};

}  // namespace game

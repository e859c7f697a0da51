#include "shell/placeholder_controller.h"

#include "scene/world.h"
#include "state/singleton.h"

namespace game {

void PlaceholderController::Describe(eng::ClassBuilder<PlaceholderController>& c) {
  c.Field("Txt_Name", &PlaceholderController::Txt_Name);
}

void PlaceholderController::Start() {
  const std::string& scene = world().activeSceneName();
  if (Txt_Name) Txt_Name->SetText(scene);
  Singleton* s = Singleton::instance;
  if (!s) return;
  if (scene.find(".Act") != std::string::npos) {
    s->StopMusic();
    s->PlayMusicAction();
  } else if (!s->IsPlayMusic()) {
    s->PlayMusic();
  }
}

}  // namespace game

/*
 * Shows the scene's name and picks its music in Start, then opens the settings, tutorial or review
 * panel on request. Each opener sets the time scale to 0 and raises the panel's flag in Singleton
 * before activating it; Update reads the flags.
 */
#include "shell/placeholder_controller.h"

#include "platform/input.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"

namespace game {

void PlaceholderController::Describe(eng::ClassBuilder<PlaceholderController>& c) {
  VD_FIELD(c, Txt_Name);
  VD_FIELD(c, SC_Sounds);
  VD_FIELD(c, GO_Setting);
  VD_FIELD(c, GO_Tutorial);
  VD_FIELD(c, GO_Review);
  VD_HANDLER(c, OnClickSettings);
  VD_HANDLER(c, OnClickTutorial);
  VD_HANDLER(c, OpenReview);
}

void PlaceholderController::Start() {
  const std::string& scene = world().activeSceneName();
  if (Txt_Name) Txt_Name->SetText(scene);
  for (eng::Object* panel : {GO_Setting, GO_Tutorial, GO_Review})
    if (panel) panel->SetActive(false);
  Singleton* s = Singleton::instance;
  if (!s) return;
  // A name with ".Act" anywhere in it switches to the action music; other scenes keep music that
  // is already playing.
  if (scene.find(".Act") != std::string::npos) {
    s->StopMusic();
    s->PlayMusicAction();
  } else if (!s->IsPlayMusic()) {
    s->PlayMusic();
  }
}

// The back key opens the settings only while none of the three panels is flagged as open.
void PlaceholderController::Update() {
  Singleton* s = Singleton::instance;
  if (!s || s->GetShowTutorial() || s->GetShowReview()) return;
  if (!s->GetShowOptionPopup() && world().input().BackPressed()) OnClickSettings();
}

void PlaceholderController::OnClickSettings() {
  if (!GO_Setting) return;
  world().SetTimeScale(0);
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (Singleton::instance) Singleton::instance->SetShowOptionPopup(true);
  GO_Setting->SetActive(true);
}

void PlaceholderController::OnClickTutorial() {
  if (!GO_Tutorial) return;
  world().SetTimeScale(0);
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (Singleton::instance) Singleton::instance->SetShowTutorial(true);
  GO_Tutorial->SetActive(true);
}

void PlaceholderController::OpenReview() {
  Singleton* s = Singleton::instance;
  // Markets numbered 3 and up get no review, nor does a player whose review mark is set.
  if (!GO_Review || !s || s->GetMarket() >= 3 || s->GetReview()) return;
  if (SC_Sounds) SC_Sounds->PlayClick();
  // Marked on opening, whatever the player then does, so a later call stops at the check above.
  s->SetReview(true);
  world().SetTimeScale(0);
  s->SetShowReview(true);
  GO_Review->SetActive(true);
}

}  // namespace game

/*
 * Starts the music, then waits for CallbackShowLoading, which launches a sequence that shows the
 * loading text and loads the menu scene.
 */
#include "shell/intro_controller.h"

#include "scene/world.h"
#include "state/singleton.h"
#include "state/tables.h"

namespace game {

void IntroController::Describe(eng::ClassBuilder<IntroController>& c) {
  VD_FIELD(c, S_Singleton);
  VD_FIELD(c, GO_LoadingText);
  VD_HANDLER(c, CallbackShowLoading);
  VD_SEQUENCE(c, ShowLoading);
}

void IntroController::Start() {
  S_Singleton = Singleton::instance;
  if (S_Singleton) S_Singleton->PlayMusic();
  if (GO_LoadingText && GO_LoadingText->activeSelf()) GO_LoadingText->SetActive(false);
}

void IntroController::CallbackShowLoading() { StartSequence(&IntroController::ShowLoading); }

// The text goes up before the load is requested. The lambda holds its own copy of the load handle,
// and the sequence resumes once isDone is true.
eng::Sequence IntroController::ShowLoading() {
  if (GO_LoadingText) GO_LoadingText->SetActive(true);
  auto load = world().LoadSceneAsync(std::string(kSceneMenu));
  eng::Until loaded{[load] { return load->isDone; }};
  co_await loaded;
}

}  // namespace game

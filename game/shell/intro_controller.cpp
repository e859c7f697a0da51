#include "shell/intro_controller.h"

#include "scene/world.h"
#include "state/singleton.h"
#include "state/tables.h"

namespace game {

void IntroController::Describe(eng::ClassBuilder<IntroController>& c) {
  c.Field("S_Singleton", &IntroController::S_Singleton)
      .Field("GO_LoadingText", &IntroController::GO_LoadingText)
      .Handler("CallbackShowLoading", &IntroController::CallbackShowLoading)
      .Sequence("ShowLoading", &IntroController::ShowLoading);
}

void IntroController::Start() {
  S_Singleton = Singleton::instance;
  if (S_Singleton) S_Singleton->PlayMusic();
  if (GO_LoadingText && GO_LoadingText->activeSelf()) GO_LoadingText->SetActive(false);
}

void IntroController::OnDestroy() {
  S_Singleton = nullptr;
  GO_LoadingText = nullptr;
}

void IntroController::CallbackShowLoading() { StartSequence("ShowLoading"); }

eng::Sequence IntroController::ShowLoading() {
  if (GO_LoadingText) GO_LoadingText->SetActive(true);
  auto load = world().LoadSceneAsync(std::string(kSceneMenu));
  eng::Until loaded{[load] { return load->isDone; }};
  co_await loaded;
}

}  // namespace game

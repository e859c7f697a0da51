#include "shell/end_controller.h"

#include "platform/device.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "scene/world.h"
#include "state/language.h"
#include "state/singleton.h"
#include "state/tables.h"
#include "time/animator.h"
#include "ui/widgets.h"

namespace game {

namespace {
// "To be continued" is lettered in each language; the scene names the English picture.
constexpr Texts kContinued{"Img_End/ContinuedK", "Img_End/ContinuedJ", "Img_End/Continued"};
}  // namespace

void ShowAndRestart(eng::Object* o) {
  if (!o) return;
  o->SetActive(true);
  if (auto* a = o->Get<eng::Animator>()) a->Restart();
}

void EndController::Describe(eng::ClassBuilder<EndController>& c) {
  c.Field("S_Singleton", &EndController::S_Singleton)
      .Field("GO_Background", &EndController::GO_Background)
      .Field("GO_Background2", &EndController::GO_Background2)
      .Field("GO_Part1", &EndController::GO_Part1)
      .Field("GO_Part2", &EndController::GO_Part2)
      .Field("GO_Part3", &EndController::GO_Part3)
      .Field("GO_Continued", &EndController::GO_Continued)
      .Field("iEnd", &EndController::iEnd)
      .Field("bTouch", &EndController::bTouch)
      .Handler("OnClickTouch", &EndController::OnClickTouch)
      .Handler("CallbackShowEnd", &EndController::CallbackShowEnd)
      .Handler("CallbackComplete", &EndController::CallbackComplete);
}

void EndController::Start() {
  S_Singleton = Singleton::instance;
  iEnd = S_Singleton ? S_Singleton->GetEnd() : 0;
  for (eng::Object* o : {GO_Background, GO_Background2, GO_Part1, GO_Part2, GO_Part3, GO_Continued})
    if (o) o->SetActive(false);
  if (auto* img = GO_Continued ? GO_Continued->Get<eng::Image>() : nullptr) {
    Lang lang = LangOf(world().device().systemLanguage());
    img->SetSprite(world().resources().LoadSprite(kContinued.In(lang)));
  }
  if (iEnd == 2) {
    if (GO_Background2) GO_Background2->SetActive(true);
    ShowAndRestart(GO_Part3);
  } else if (iEnd == 1) {
    if (GO_Background) GO_Background->SetActive(true);
    ShowAndRestart(GO_Part2);
  } else if (iEnd == 0) {
    if (GO_Background) GO_Background->SetActive(true);
    ShowAndRestart(GO_Part1);
  }
  if (S_Singleton && !S_Singleton->IsPlayMusic()) S_Singleton->PlayMusic();
}

void EndController::Update() {
  if (world().input().BackPressed()) BackToMenu();
}

void EndController::OnDestroy() {
  S_Singleton = nullptr;
  GO_Background = GO_Background2 = GO_Part1 = GO_Part2 = GO_Part3 = GO_Continued = nullptr;
}

void EndController::CallbackShowEnd() { ShowAndRestart(GO_Continued); }
void EndController::CallbackComplete() { bTouch = true; }

void EndController::OnClickTouch() {
  if (bTouch) BackToMenu();
}

void EndController::BackToMenu() {
  if (S_Singleton) S_Singleton->StopMusic();
  world().LoadScene(std::string(kSceneMenu));
}

}  // namespace game

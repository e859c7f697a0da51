/*
 * Plays the ending chosen by the end number in Singleton. Start hides the pictures, then shows one
 * background and starts one Part's animation; CallbackShowEnd starts the "continued" picture, and
 * CallbackComplete opens the touch that leads back to the menu.
 */
#include "shell/end_controller.h"

#include "anim/animator.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "scene/world.h"
#include "state/language.h"
#include "state/singleton.h"
#include "state/tables.h"
#include "ui/widgets.h"

namespace game {

namespace {
// "To be continued" is lettered in each language; the scene names the English picture.
constexpr Texts kContinued{"Img_End/ContinuedK", "Img_End/ContinuedJ", "Img_End/Continued"};
}  // namespace

void EndController::Describe(eng::ClassBuilder<EndController>& c) {
  VD_FIELD(c, S_Singleton);
  VD_FIELD(c, GO_Background);
  VD_FIELD(c, GO_Background2);
  VD_FIELD(c, GO_Part1);
  VD_FIELD(c, GO_Part2);
  VD_FIELD(c, GO_Part3);
  VD_FIELD(c, GO_Continued);
  VD_FIELD(c, iEnd);
  VD_FIELD(c, bTouch);
  VD_HANDLER(c, OnClickTouch);
  VD_HANDLER(c, CallbackShowEnd);
  VD_HANDLER(c, CallbackComplete);
}

// The end number counts from 0: 0 plays GO_Part1, 1 plays GO_Part2 and 2 plays GO_Part3 on the
// second background. Without a Singleton it is 0; a number outside 0 to 2 starts no Part.
void EndController::Start() {
  S_Singleton = Singleton::instance;
  iEnd = S_Singleton ? S_Singleton->GetEnd() : 0;
  for (eng::Object* o : {GO_Background, GO_Background2, GO_Part1, GO_Part2, GO_Part3, GO_Continued})
    if (o) o->SetActive(false);
  if (auto* img = GO_Continued ? GO_Continued->Get<eng::Image>() : nullptr) {
    Lang lang = LangOf(world().device().systemLanguage());
    img->SetSprite(LoadSprite(kContinued.In(lang)));
  }
  if (iEnd == 2) {
    if (GO_Background2) GO_Background2->SetActive(true);
    eng::PlayAnimation(GO_Part3);
  } else if (iEnd == 1) {
    if (GO_Background) GO_Background->SetActive(true);
    eng::PlayAnimation(GO_Part2);
  } else if (iEnd == 0) {
    if (GO_Background) GO_Background->SetActive(true);
    eng::PlayAnimation(GO_Part1);
  }
  // Music that is already playing goes on without a restart.
  if (S_Singleton && !S_Singleton->IsPlayMusic()) S_Singleton->PlayMusic();
}

void EndController::Update() {
  if (world().input().BackPressed()) BackToMenu();
}

void EndController::CallbackShowEnd() { eng::PlayAnimation(GO_Continued); }
void EndController::CallbackComplete() { bTouch = true; }

// Touches are ignored until CallbackComplete has set bTouch; the back key in Update does not wait
// for it.
void EndController::OnClickTouch() {
  if (bTouch) BackToMenu();
}

void EndController::BackToMenu() {
  // The menu starts music only when none is playing, so stopping here makes it begin afresh there.
  if (S_Singleton) S_Singleton->StopMusic();
  world().LoadScene(std::string(kSceneMenu));
}

}  // namespace game

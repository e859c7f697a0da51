// After the fight: the result buttons' captions and actions (on to the chapter's story, fight again,
// back to the menu) and the furthest chapter reached; during it, the settings and tutorial panels,
// which pause the fight while they are open.
#include "battle/battle_tables.h"
#include "battle/game_controller.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/language.h"
#include "state/singleton.h"
#include "state/tables.h"

namespace game {

namespace {
constexpr Texts kNextCaption{"다음 챕터", "次の章", "Next Chapter"};
constexpr Texts kRetryCaption{"다시 하기", "リトライ", "Retry"};
constexpr Texts kMainCaption{"메인 화면", "メイン画面", "Main"};
}  // namespace

void GameController::BtnLanguage(int iParam) {
  Lang lang = LangOf(sLanguage);
  if (iParam == 1) {
    if (Txt_Next) Txt_Next->SetText(std::string(kNextCaption.In(lang)));
  } else if (Txt_Retry) {
    Txt_Retry->SetText(std::string(kRetryCaption.In(lang)));
  }
  if (Txt_MainMenu) Txt_MainMenu->SetText(std::string(kMainCaption.In(lang)));
}

void GameController::SaveMaxChapter() {
  const BattleResult* r = FindBattleResult(iStage);
  if (r && S_Singleton) S_Singleton->SetMaxChapter(r->maxChapter);
}

void GameController::OnClickNext() {
  if (S_Singleton) S_Singleton->StopMusic();
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (bMaxChapter) SaveMaxChapter();
  const BattleResult* r = FindBattleResult(iStage);
  if (!r) return;
  if (S_Singleton) S_Singleton->SetStage(r->nextStage);
  world().LoadScene(std::string(r->nextScene));
}

void GameController::OnClickRetry() { Init(); }

void GameController::OnClickMainMenu() {
  if (S_Singleton) S_Singleton->StopMusic();
  world().LoadScene(std::string(kSceneMenu));
}

void GameController::OnClickSettings() {
  world().SetTimeScale(0);
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (S_Singleton) S_Singleton->SetShowOptionPopup(true);
  if (GO_Setting) GO_Setting->SetActive(true);
}

void GameController::OnClickTutorial() {
  world().SetTimeScale(0);
  if (SC_Sounds) SC_Sounds->PlayClick();
  if (S_Singleton) S_Singleton->SetShowTutorial(true);
  if (GO_Tutorial) GO_Tutorial->SetActive(true);
}

}  // namespace game

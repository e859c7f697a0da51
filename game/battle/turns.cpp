// The fight's timeline: the start after the opening banner, the turn timer, the enemy's attack loop,
// the outcome with its banner and result buttons, and the rocks rising behind the last battle.
#include "battle/battle_tables.h"
#include "battle/enemy.h"
#include "battle/game_controller.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"

namespace game {

namespace {
// A full turn lasts 1 / 0.15 ≈ 6.67 s of game time.
constexpr float kTurnSpeed = 0.15f;
constexpr float kStatusFadeStep = 0.01f;
constexpr float kStatusFadeTo = 0.8f;
}  // namespace

void GameController::CallbackAction() { StartSequence(&GameController::StartGame); }

eng::Sequence GameController::StartGame() {
  if (SC_Sounds) SC_Sounds->PlayAction();
  co_await eng::Seconds{1};
  if (GO_Action) GO_Action->SetActive(false);
  bReady = false;
  StartSequence(&GameController::Idle);
  StartSequence(&GameController::StartTurn);
  // The first fight of a new game explains the controls, once per installation.
  if (iStage == 11 && S_Singleton && S_Singleton->GetFirstGame()) {
    S_Singleton->SetFirstGame(false);
    OnClickTutorial();
  }
}

eng::Sequence GameController::StartTurn() {
  while (!bGameStatus) {
    float step = kTurnSpeed * world().clock().deltaTime;
    if (bAttack) {
      if (!bRage && Sli_PrincessTurn) Sli_PrincessTurn->SetValue(Sli_PrincessTurn->value() - step);
      if (Sli_PrincessTurn && Sli_PrincessTurn->value() <= 0) {
        if (SC_Sounds) SC_Sounds->PlayTurn();
        bAttack = false;
        if (GO_PrincessTurnIcon) GO_PrincessTurnIcon->SetActive(false);
        if (GO_PrincessTurn) GO_PrincessTurn->SetActive(false);
        if (GO_EnemyTurnIcon) GO_EnemyTurnIcon->SetActive(true);
        if (GO_EnemyTurn) GO_EnemyTurn->SetActive(true);
        if (Sli_EnemyTurn) Sli_EnemyTurn->SetValue(1);
      }
    } else {
      if (!bRage && Sli_EnemyTurn) Sli_EnemyTurn->SetValue(Sli_EnemyTurn->value() - step);
      if (Sli_EnemyTurn && Sli_EnemyTurn->value() <= 0) {
        if (SC_Sounds) SC_Sounds->PlayTurn();
        bAttack = true;
        if (GO_PrincessTurnIcon) GO_PrincessTurnIcon->SetActive(true);
        if (GO_PrincessTurn) GO_PrincessTurn->SetActive(true);
        if (GO_EnemyTurnIcon) GO_EnemyTurnIcon->SetActive(false);
        if (GO_EnemyTurn) GO_EnemyTurn->SetActive(false);
        if (Sli_PrincessTurn) Sli_PrincessTurn->SetValue(1);
      }
    }
    co_await eng::EndOfFrame{};
  }
}

eng::Sequence GameController::Idle() {
  while (!bRage && !bGameStatus) {
    if (!bAttack && iAttackState == 0) {
      iAttackState = 9;
      // The punch combo is lost at the enemy's first attack of its turn.
      iComboAttack = 0;
      HideComboDigits();
      StopSequence(&GameController::EnemyAttack);
      StartSequence(&GameController::EnemyAttack);
    }
    co_await eng::EndOfFrame{};
  }
}

eng::Sequence GameController::GameStatus(int iParam) {
  // The result screen runs once per fight: the finishing blow and the end of the finishing move both
  // report a won fight, and two blows that overlap both report it too; the later reports change
  // nothing, so the fade and the victory tune are not started over.
  if (bGameStatus) co_return;
  bGameStatus = true;
  for (eng::Object* o : {GO_ComboA10, GO_ComboA1, GO_ComboC10, GO_ComboC1})
    if (o) o->SetActive(false);
  eng::Image* backdrop = GO_GameStatus ? GO_GameStatus->Get<eng::Image>() : nullptr;
  if (GO_GameStatus) GO_GameStatus->SetActive(true);
  eng::Image* skill = GO_SkillBackground ? GO_SkillBackground->Get<eng::Image>() : nullptr;
  eng::Color color = skill ? skill->color : eng::Color{0, 0, 0, 1};
  color.a = 0;
  if (backdrop) backdrop->color = color;
  if (S_Singleton) S_Singleton->PlayMusicGameStatus(iParam != 0 ? 1 : 0);
  while (color.a < kStatusFadeTo) {
    color.a += kStatusFadeStep;
    if (backdrop) backdrop->color = color;
    co_await eng::EndOfFrame{};
  }
  eng::Object* banner = iParam != 0 ? GO_Victory : GO_GameOver;
  if (banner) banner->SetActive(true);
}

void GameController::CallbackShowStatusButton(int iParam) { StartSequence(&GameController::ShowStatusButton, iParam); }

eng::Sequence GameController::ShowStatusButton(int iParam) {
  co_await eng::Seconds{0.5f};
  if (iParam != 0) {
    if (bMaxChapter) SaveMaxChapter();
    if (GO_BtnNext) GO_BtnNext->SetActive(true);
  } else if (GO_BtnRetry) {
    GO_BtnRetry->SetActive(true);
  }
  if (GO_BtnMainMenu) GO_BtnMainMenu->SetActive(true);
  BtnLanguage(iParam);
}

eng::Sequence GameController::RockAnimation() {
  // Looks only: the rocks draw from the visual random source, so that queued draws of a test go to
  // the fight itself.
  eng::Random& random = world().visualRandom();
  eng::Object* rocks[] = {GO_Rock1, GO_Rock2, GO_Rock3, GO_Rock4, GO_Rock5, GO_Rock6};
  int speed[6];
  for (int& s : speed) s = random.Range(4, 10);
  for (eng::Object* rock : rocks)
    if (rock) rock->SetLocalPosition({static_cast<float>(random.Range(-300, 301)), -300, 0});
  // They go on rising while the game is paused: each step is a displayed frame.
  while (!bGameStatus) {
    for (int i = 0; i < 6; ++i) {
      eng::Object* rock = rocks[i];
      if (!rock) continue;
      eng::Vec3 p = rock->localPosition();
      if (p.y > 600) {
        rock->SetLocalPosition({static_cast<float>(random.Range(-300, 301)), -300, 0});
        speed[i] = random.Range(4, 10);
      } else {
        rock->SetLocalPosition({p.x, p.y + static_cast<float>(speed[i]), p.z});
      }
    }
    co_await eng::EndOfFrame{};
  }
}

}  // namespace game

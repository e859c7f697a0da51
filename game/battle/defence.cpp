// The enemy's side of the fight: a wind-up on a random side, the guard window, the guard that blocks
// it and opens the counter window, and the blow that lands when no guard (or the wrong one) came.
#include "battle/battle_tables.h"
#include "battle/enemy.h"
#include "battle/game_controller.h"
#include "platform/device.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"

namespace game {

eng::Sequence GameController::EnemyAttack() {
  if (world().random().Range(0, 2) == 1) {
    iAttackState = 2;  // the left guard stops it
    SetEnemyPose(2);
  } else {
    iAttackState = 1;  // the right guard stops it
    SetEnemyPose(1);
  }
  if (bCounterAttack) {
    if (++iCounterAttack > iComboMAX)
      iCounterAttack = iComboMAX;
    else
      StartSequence(&GameController::ComboEffect, 1);
  }
  co_await eng::Seconds{fDelayEnemyReadyTime};
  if (iAttackState == 1 || iAttackState == 2) StartSequence(&GameController::EnemyDamage);
}

void GameController::ClickRightShield() {
  if (bReady || bGameStatus) return;
  if (iAttackState == 1) {
    iAttackState = 4;
    StartSequence(&GameController::Shield);
  } else if (iAttackState == 2) {
    StartSequence(&GameController::EnemyDamage);
  }
}

void GameController::ClickLeftShield() {
  if (bReady || bGameStatus) return;
  if (iAttackState == 2) {
    iAttackState = 5;
    StartSequence(&GameController::Shield);
  } else if (iAttackState == 1) {
    StartSequence(&GameController::EnemyDamage);
  }
}

eng::Sequence GameController::Shield() {
  if (SC_Sounds) SC_Sounds->PlayShield();
  if (iAttackState == 4 || iAttackState == 5) {
    const bool right = iAttackState == 4;
    eng::Object* guard = right ? GO_ShieldR : GO_ShieldL;
    if (guard) guard->SetActive(true);
    Place(guard, PunchPosition(right ? 5 : 6));
    SetEnemyPose(right ? 3 : 4);
    eng::Vec2 spark = right ? kSparkRightGuard : kSparkLeftGuard;
    ShieldSpark(spark);
  }
  co_await eng::Seconds{fDelayShield};
  // The counter window.
  if (GO_CounterAttack) GO_CounterAttack->SetActive(true);
  iAttackState = 10;
  co_await eng::Seconds{fDelayAttackTime - 0.01f * static_cast<float>(iDifficulty)};
  if (GO_CounterAttack) GO_CounterAttack->SetActive(false);
  iAttackState = 9;
  co_await eng::Seconds{fDelayTime * 0.4f};
  if (GO_ShieldR && GO_ShieldR->activeSelf())
    GO_ShieldR->SetActive(false);
  else if (GO_ShieldL && GO_ShieldL->activeSelf())
    GO_ShieldL->SetActive(false);
  iCounterAttack = 0;
  HideCounterDigits();
  SetEnemyPose(0);
  iAttackState = 0;
}

eng::Sequence GameController::EnemyDamage() {
  if (iAttackState == 1 || iAttackState == 2) {
    const int windUp = iAttackState;
    iAttackState = 7;
    if (SC_Sounds) SC_Sounds->PlayPunch1();
    SetEnemyPose(windUp == 1 ? 3 : 4);
    StartSequence(&GameController::Shaking);
    if (S_Singleton && S_Singleton->GetVibration()) world().device().Vibrate();
  }
  if (bCounterAttack) {
    bCounterAttack = false;
    StartSequence(&GameController::Damage, 3);
  } else {
    StartSequence(&GameController::Damage, 2);
  }
  co_await eng::Seconds{fDelayTime * 0.4f};
  if (iHP > 0) {
    SetEnemyPose(0);
    iAttackState = 0;
  }
}

// The spark of a blocked blow, at the hand plus `offset`: a punch the enemy guards, or a blow the
// princess guards.
void GameController::ShieldSpark(eng::Vec2 offset) {
  V_EffectPosition.x = V_HandPosition.x + offset.x;
  V_EffectPosition.y = V_HandPosition.y + offset.y;
  if (!PS_Shield) return;
  Place(PS_Shield->object(), V_EffectPosition);
  PS_Shield->Play();
}

}  // namespace game

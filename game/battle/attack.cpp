// The princess's side of the fight: the three buttons (their guard and skill branches lead to
// defence.cpp and skill.cpp), the punch and the counter uppercut with their hit rolls, the fists'
// places, the combo counters and the premature counter.
#include <cmath>

#include "anim/animator.h"
#include "battle/battle_tables.h"
#include "battle/enemy.h"
#include "battle/game_controller.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"

namespace game {

// --- the three buttons ------------------------------------------------------------------------------

void GameController::OnClickRightButton() {
  // States 1 and 2 make the press a guard, and state 12 under rage makes it skill input 0. State
  // 11 is kept away from the punch branch because ClickAttack would treat it as an uppercut.
  if ((iAttackState == 1 || iAttackState == 2) && !bRage) {
    ClickRightShield();
  } else if (iAttackState != 11 && bAttack && !bRage) {
    // The hand is chosen before ClickAttack, since Attack picks the fist, pose and effect by it.
    bRightPunch = true;
    ClickAttack();
  } else if (bRage && iAttackState == 12) {
    InputSkill(0);
  }
}

void GameController::OnClickLeftButton() {
  if ((iAttackState == 1 || iAttackState == 2) && !bRage) {
    ClickLeftShield();
  } else if (iAttackState != 11 && bAttack && !bRage) {
    bRightPunch = false;
    ClickAttack();
  } else if (bRage && iAttackState == 12) {
    InputSkill(1);
  }
}

void GameController::OnClickUpButton() {
  if (iAttackState == 4 || iAttackState == 5) {
    // Too early: the guard is up but the window has not opened.
    iCounterAttack = 0;
    HideCounterDigits();
    StartSequence(&GameController::MissPunch);
  } else if (iAttackState == 10) {
    // State 11 has to be set first: ClickAttack takes its counter branch by it, and Attack reads
    // it as an uppercut.
    iAttackState = 11;
    ClickAttack();
  } else if (bRage && iAttackState == 12) {
    InputSkill(2);
  }
}

void GameController::ClickAttack() {
  if (bReady || bGameStatus) return;
  if (bRage && iAttackState != 12) return;
  // An ordinary punch starts only from state 0. Attack holds another state until it is done, so
  // pressing again meanwhile does not start a second one.
  if (iAttackState == 0) {
    iAttackState = 3;
    StartSequence(&GameController::Attack);
  } else if (iAttackState == 11) {
    StopSequence(&GameController::Shield);
    if (GO_CounterAttack) GO_CounterAttack->SetActive(false);
    if (GO_ShieldR && GO_ShieldR->activeSelf())
      GO_ShieldR->SetActive(false);
    else if (GO_ShieldL && GO_ShieldL->activeSelf())
      GO_ShieldL->SetActive(false);
    // The count rises before Attack starts, because the uppercut's picture, sound and damage
    // depend on it. At iComboMAX it is held there and the digits are not animated again.
    if (++iCounterAttack > iComboMAX)
      iCounterAttack = iComboMAX;
    else
      StartSequence(&GameController::ComboEffect, 1);
    StartSequence(&GameController::Attack);
  }
}

// --- a punch or an uppercut -------------------------------------------------------------------------

eng::Sequence GameController::Attack() {
  // Read once before any wait, so a later change of iAttackState cannot turn this blow into the
  // other kind.
  const bool uppercut = iAttackState == 11;
  int roll = world().random().Range(1, 101);
  int rate = iDifficulty >= 1 && iDifficulty <= kBattleCount ? kHitRate[static_cast<std::size_t>(iDifficulty)] : 0;
  // Only a punch from state 3 gets the bonus. In battle 12 the rate of 25 becomes 40, while an
  // uppercut keeps 25. A number outside the battles has rate 0, so its blows are blocked.
  if (bAttack && iAttackState == 3) rate = static_cast<int>(static_cast<float>(rate) * kOwnTurnHitFactor);

  if (rate < roll) {
    // Blocked.
    if (SC_Sounds) SC_Sounds->PlayShield();
    SetEnemyPose(5);
    // The combo is over, so both fists go back to their first picture, the one that fits a count
    // of 0.
    iComboAttack = 0;
    SetSprite(GO_PunchR, "Img_ActionUI/0.RP1");
    SetSprite(GO_PunchL, "Img_ActionUI/0.LP1");
    HideComboDigits();
    if (GO_ShieldL && GO_ShieldL->activeSelf())
      GO_ShieldL->SetActive(false);
    else if (GO_ShieldR && GO_ShieldR->activeSelf())
      GO_ShieldR->SetActive(false);
    // Remembered across the wait, so that the fist hidden afterwards is the one that was shown.
    eng::Object* fist = nullptr;
    eng::Vec2 spark;
    if (uppercut) {
      fist = GO_PunchU;
      SetSprite(GO_PunchU, "Img_ActionUI/0.UP1");
      Place(fist, PunchPosition(7));
      spark = kSparkUppercutBlocked;
    } else if (bRightPunch) {
      fist = GO_PunchR;
      Place(fist, PunchPosition(3));
      spark = kSparkRightBlocked;
    } else {
      fist = GO_PunchL;
      Place(fist, PunchPosition(4));
      spark = kSparkLeftBlocked;
    }
    if (fist) fist->SetActive(true);
    ShieldSpark(spark);
    co_await eng::Seconds{fDelayEnemyShield};
    if (fist) fist->SetActive(false);
    // A second roll against the same rate decides the reply, so a low rate also means more
    // replies: at 40, any roll above 40 brings one.
    int answer = world().random().Range(1, 101);
    if (rate < answer) {
      // The enemy answers at once.
      bCounterAttack = true;
      iAttackState = 9;
      // Stopping the sequence before starting it keeps two enemy attacks from running together.
      // State 9 stays set, so ClickAttack refuses a punch meanwhile.
      StopSequence(&GameController::EnemyAttack);
      StartSequence(&GameController::EnemyAttack);
      co_return;
    }
    // Without a reply the counter chain ends too, and state 0 lets the next punch start.
    iCounterAttack = 0;
    HideCounterDigits();
    SetEnemyPose(0);
    iAttackState = 0;
    co_return;
  }

  if (!uppercut) {
    // A punch lands.
    iAttackState = 6;
    if (SC_Sounds) {
      if (iComboAttack <= 3)
        SC_Sounds->PlayPunch1();
      else if (bRightPunch)
        SC_Sounds->PlayFireHand();
      else
        SC_Sounds->PlayWaterHand();
    }
    SetEnemyPose(bRightPunch ? 6 : 7);
    eng::Object* fist = bRightPunch ? GO_PunchR : GO_PunchL;
    if (fist) fist->SetActive(true);
    // The count here is still that of the punches before this one, as it rises further down. The
    // first two punches use the first picture, the next two the second, and the fifth, at count 4,
    // is the first with the third picture, the shake and the hand's own sound.
    if (iComboAttack <= 1) {
      SetSprite(fist, bRightPunch ? "Img_ActionUI/0.RP1" : "Img_ActionUI/0.LP1");
    } else if (iComboAttack <= 3) {
      SetSprite(fist, bRightPunch ? "Img_ActionUI/1.RP2" : "Img_ActionUI/1.LP2");
    } else {
      SetSprite(fist, bRightPunch ? "Img_ActionUI/2.RP3" : "Img_ActionUI/2.LP3");
      StartSequence(&GameController::Shaking);
    }
    Place(fist, PunchPosition(bRightPunch ? 0 : 1));
    eng::Vec2 burst = bRightPunch ? kBurstRightHit : kBurstLeftHit;
    // PunchPosition has just left the fist's place in V_HandPosition, so it must run before this.
    // For a right hit in battle 1 the burst lands at 170 - 190 = -20 and 280 + 55 = 335.
    V_EffectPosition.x = V_HandPosition.x + burst.x;
    V_EffectPosition.y = V_HandPosition.y + burst.y;
    co_await eng::Seconds{0.01f};
    eng::Object* effect = bRightPunch ? GO_PunchREffect : GO_PunchLEffect;
    eng::Animator* anim = bRightPunch ? A_PunchREffect : A_PunchLEffect;
    Place(effect, V_EffectPosition);
    if (effect) effect->SetActive(true);
    // The wait compares the clip's normalised time with its length in seconds, as every animation
    // wait of the battle does; the clips are timed for it.
    const float length = anim ? anim->currentLength() : 0;
    while (anim && anim->normalizedTime() < length) co_await eng::EndOfFrame{};
    if (effect) effect->SetActive(false);
    co_await eng::Seconds{fDelayTime * 0.2f};
    if (fist) fist->SetActive(false);
    // At count 0 there is no earlier hand to compare, so either hand may open a combo. A punch
    // that breaks one still hurts, but with count 0 Damage comes down to its base of 5.
    if (iComboAttack != 0 && bRightPunch == bRightPunchPrev) {
      // The same hand twice breaks the combo.
      iComboAttack = 0;
      if (GO_ComboA10) GO_ComboA10->SetActive(false);
      if (GO_ComboA1) GO_ComboA1->SetActive(false);
      StartSequence(&GameController::Damage, 0);
    } else {
      bRightPunchPrev = bRightPunch;
      ++iComboAttack;
      StartSequence(&GameController::ComboEffect, 0);
      // Started after the count has risen, since Damage scales with it: with iEHPMAX at 220, the
      // third punch takes 3 * 220 / 120, cut to 5, plus 5, making 10.
      StartSequence(&GameController::Damage, 0);
    }
  } else {
    // The uppercut lands.
    if (GO_ShieldL && GO_ShieldL->activeSelf())
      GO_ShieldL->SetActive(false);
    else if (GO_ShieldR && GO_ShieldR->activeSelf())
      GO_ShieldR->SetActive(false);
    if (SC_Sounds) {
      if (iCounterAttack < 6)
        SC_Sounds->PlayPunch1();
      else
        SC_Sounds->PlayWaterHand();
    }
    SetEnemyPose(8);
    if (GO_PunchU) GO_PunchU->SetActive(true);
    // ClickAttack has already counted this uppercut, so the second picture appears on the third
    // counter and the last on the sixth, along with the other sound.
    SetSprite(GO_PunchU, iCounterAttack < 3   ? "Img_ActionUI/0.UP1"
                         : iCounterAttack < 6 ? "Img_ActionUI/1.UP2"
                                              : "Img_ActionUI/2.UP3");
    Place(GO_PunchU, PunchPosition(2));
    if (PS_Uppercut) {
      Place(PS_Uppercut->object(), GO_PunchU ? GO_PunchU->localPosition() : V_HandPosition);
      PS_Uppercut->Play();
    }
    co_await eng::Seconds{0.01f};
    Place(GO_PunchUEffect, GO_PunchU ? GO_PunchU->localPosition() : V_HandPosition);
    if (GO_PunchUEffect) GO_PunchUEffect->SetActive(true);
    const float length = A_PunchUEffect ? A_PunchUEffect->currentLength() : 0;
    while (A_PunchUEffect && A_PunchUEffect->normalizedTime() < length) co_await eng::EndOfFrame{};
    if (GO_PunchUEffect) GO_PunchUEffect->SetActive(false);
    // Damage both uses and clears iCounterAttack, so it may start only after the picture and sound
    // are chosen. A landed uppercut thus ends the counter chain.
    StartSequence(&GameController::Damage, 1);
    co_await eng::Seconds{fDelayTime * 0.5f};
    if (GO_PunchU) GO_PunchU->SetActive(false);
  }

  // After a landed blow.
  if (iEHP <= 0) co_return;  // the outcome takes over
  // Reached only while the enemy has health left; otherwise pose and state stay as they are. State
  // 0 comes last because it reopens the punch, half a second later when bAttack is off.
  SetEnemyPose(0);
  if (!bAttack) co_await eng::Seconds{0.5f};
  iAttackState = 0;
}

eng::Vec3 GameController::PunchPosition(int iParam) {
  // Rows start at battle 1, hence the minus one, unlike kHitRate, which has an entry for 0. A
  // number out of range returns the previous place. The result also stays in V_HandPosition, which
  // Attack reads for its effects.
  if (iDifficulty >= 1 && iDifficulty <= kBattleCount && iParam >= 0 && iParam < kPunchKinds) {
    eng::Vec2 p = kPunchPosition[static_cast<std::size_t>(iDifficulty - 1)][static_cast<std::size_t>(iParam)];
    V_HandPosition.x = p.x;
    V_HandPosition.y = p.y;
  }
  return V_HandPosition;
}

// --- combos and the miss ----------------------------------------------------------------------------

eng::Sequence GameController::ComboEffect(int iParam) {
  const bool counter = iParam != 0;
  eng::Object* tens = counter ? GO_ComboC10 : GO_ComboA10;
  eng::Object* ones = counter ? GO_ComboC1 : GO_ComboA1;
  const int digit0 = counter ? kSpriteCounterDigit0 : kSpriteComboDigit0;
  // Reads the live count on each call, because Damage can clear iCounterAttack while the digits
  // are still shrinking. The pictures use n, fixed at the start.
  auto count = [this, counter] { return counter ? iCounterAttack : iComboAttack; };
  const int n = count();
  V_ComboScale.x = 2;
  V_ComboScale.y = 2;
  // Counts climb one at a time, so each digit is switched on just once, at 1 and at 10, and then
  // stays. A count of 12 shows the digits 1 and 2.
  if (n == 1) {
    if (ones) ones->SetActive(true);
  } else if (n == 10) {
    if (tens) tens->SetActive(true);
  }
  if (n / 10 >= 1 && n / 10 <= 9) SetSheetSprite(tens, digit0 + n / 10);
  SetSheetSprite(ones, digit0 + n % 10);
  if (n > 9 && tens) tens->SetLocalScale(V_ComboScale);
  if (ones) ones->SetLocalScale(V_ComboScale);
  while (ones && ones->localScale().x > 1) {
    V_ComboScale.x -= 0.2f;
    V_ComboScale.y -= 0.2f;
    if (count() > 9 && tens) tens->SetLocalScale(V_ComboScale);
    ones->SetLocalScale(V_ComboScale);
    co_await eng::EndOfFrame{};
  }
  // Steps of 0.2 may not land exactly on 1, so the final scale is set outright.
  V_ComboScale.x = 1;
  V_ComboScale.y = 1;
  if (tens) tens->SetLocalScale(V_ComboScale);
  if (ones) ones->SetLocalScale(V_ComboScale);
}

eng::Sequence GameController::MissPunch() {
  if (SC_Sounds) SC_Sounds->PlaySkillFail();
  eng::PlayAnimation(GO_Miss);
  eng::Button* up = GO_ButtonUp ? GO_ButtonUp->Get<eng::Button>() : nullptr;
  // The button is locked for half a second, so a premature press also delays the next try.
  if (up) up->SetInteractable(false);
  SetSheetSprite(GO_ButtonUp, kSpriteUpButtonLocked);
  co_await eng::Seconds{0.5f};
  if (up) up->SetInteractable(true);
  SetSheetSprite(GO_ButtonUp, kSpriteUpButton);
}

void GameController::CallbackMiss() {
  if (!bReady && GO_Miss) GO_Miss->SetActive(false);
}

}  // namespace game

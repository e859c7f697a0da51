// Rage and the skill challenge: every hit fills both gauges; a full one stops the turns, blinks its
// ready marker and opens a timed row of left, right and up icons. Entering the whole row plays the
// princess's finishing move (or wards off the enemy's); a wrong press or the time running out plays
// the enemy's when its gauge is full, and otherwise just closes the challenge. A face cut-in with
// scrolling light streaks announces each finishing move.
#include <algorithm>

#include "battle/battle_tables.h"
#include "battle/enemy.h"
#include "battle/game_controller.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"

namespace game {

namespace {
// Both gauges are capped at this value, which lets the code test for a full gauge with plain
// equality.
constexpr int kRageFull = 100;
// The fades add or take this much alpha each frame, not each second, so their length depends on
// the frame rate.
constexpr float kSkillFadeStep = 0.03f;
constexpr float kSkillFadeTo = 0.8f;
constexpr float kFaceSlideStep = 50;
constexpr float kLightWrap = 800;

eng::Image* ImageOf(eng::Object* o) { return o ? o->Get<eng::Image>() : nullptr; }
}  // namespace

// Feeds both gauges after a hit: an iParam of 1 means the princess was struck, anything else the
// enemy. The damage becomes a whole percentage of the victim's full health, at least 1. The victim
// gains three times that, the attacker a quarter of it but never less than 3. A hit of 250 on 1000
// health is 25 percent: the victim gains 75 and the attacker 25 / 4, cut to 6.
void GameController::Rage(int iParam, int iDamage) {
  const int full = iParam == 1 ? iHPMAX : iEHPMAX;
  int p = full > 0 ? static_cast<int>(static_cast<float>(iDamage) / static_cast<float>(full) * 100.0f) : 0;
  if (p == 0) p = 1;
  int& victim = iParam == 1 ? iRage : iERage;
  int& attacker = iParam == 1 ? iERage : iRage;
  victim += 3 * p;
  if (!bSkillSuccess) attacker += static_cast<int>(static_cast<float>(std::max(p, 12)) / 4.0f);
  iRage = std::min(iRage, kRageFull);
  iERage = std::min(iERage, kRageFull);
  if (Sli_Rage) Sli_Rage->SetValue(static_cast<float>(iRage));
  if (Sli_ERage) Sli_ERage->SetValue(static_cast<float>(iERage));
  // While bSkillSuccess is set the attacker gains nothing and no new challenge opens, even if the
  // victim's gauge has just filled.
  if (bSkillSuccess) return;
  // iSkillFlag records whose gauge called the challenge: 0 the princess's, 1 the enemy's, 2 both.
  // The sequences below choose their outcome by it.
  if (iRage == kRageFull && iERage == kRageFull)
    iSkillFlag = 2;
  else if (iRage == kRageFull)
    iSkillFlag = 0;
  else if (iERage == kRageFull)
    iSkillFlag = 1;
  else
    return;
  StartSequence(&GameController::SkillReady);
}

// Empties whichever gauge is full, or both together. The branch is chosen from the gauges as they
// stand at the start, so they must still be at 100 when this runs; if neither is, the enemy's is
// drained.
eng::Sequence GameController::InitRage() {
  // Truncated every frame, so a draining gauge drops by at least 1 a frame while time runs.
  auto drain = [this](int value) {
    // With a frame of 0.04 s the factor is 0.02, so 100 drops to 98; near the end, 1 becomes 0.98
    // and is cut to 0, which ends the loop.
    float t = std::clamp(world().clock().deltaTime * 0.5f, 0.0f, 1.0f);
    return static_cast<int>(static_cast<float>(value) + (0.0f - static_cast<float>(value)) * t);
  };
  if (iRage == kRageFull && iERage == kRageFull) {
    bInitRage = true;
    // Watching one bar is enough here, since both gauges start at 100 and shrink by the same rule.
    while (Sli_Rage && Sli_Rage->value() > 0) {
      iRage = drain(iRage);
      iERage = drain(iERage);
      Sli_Rage->SetValue(static_cast<float>(iRage));
      if (Sli_ERage) Sli_ERage->SetValue(static_cast<float>(iERage));
      co_await eng::EndOfFrame{};
    }
    // Also covers a missing slider, where the loop above is skipped and the gauges would otherwise
    // stay full.
    iRage = iERage = 0;
    if (Sli_Rage) Sli_Rage->SetValue(0);
    if (Sli_ERage) Sli_ERage->SetValue(0);
    bInitRage = false;
  } else if (iRage == kRageFull) {
    while (Sli_Rage && Sli_Rage->value() > 0) {
      iRage = drain(iRage);
      Sli_Rage->SetValue(static_cast<float>(iRage));
      co_await eng::EndOfFrame{};
    }
    iRage = 0;
    if (Sli_Rage) Sli_Rage->SetValue(0);
  } else {
    while (Sli_ERage && Sli_ERage->value() > 0) {
      iERage = drain(iERage);
      Sli_ERage->SetValue(static_cast<float>(iERage));
      co_await eng::EndOfFrame{};
    }
    iERage = 0;
    if (Sli_ERage) Sli_ERage->SetValue(0);
  }
}

eng::Sequence GameController::SkillReady() {
  // From here StartTurn no longer lowers the turn bars and Idle leaves its loop; CloseSkill clears
  // the flag again.
  bRage = true;
  bool bShow = true;
  if (SC_Sounds) SC_Sounds->PlaySkillReady();
  // Eight steps of 0.2 s make 1.6 s of blinking. The count is even, so the last step hides the
  // marker. If the fight is decided meanwhile, the markers are hidden and no challenge opens.
  for (int i = 0; i < 8; ++i) {
    if (bGameStatus) {
      if (GO_SkillReady) GO_SkillReady->SetActive(false);
      if (GO_SkillEReady) GO_SkillEReady->SetActive(false);
      co_return;
    }
    if ((iSkillFlag == 0 || iSkillFlag == 2) && GO_SkillReady) GO_SkillReady->SetActive(bShow);
    if ((iSkillFlag == 1 || iSkillFlag == 2) && GO_SkillEReady) GO_SkillEReady->SetActive(bShow);
    bShow = !bShow;
    co_await eng::Seconds{0.2f};
  }
  StartSequence(&GameController::Skill);
}

// Lays out the challenge and runs its clock. It reaches its own end only when the time runs out; a
// completed row or a wrong press stops it from InputSuccess.
eng::Sequence GameController::Skill() {
  iComboAttack = 0;
  iCounterAttack = 0;
  HideComboDigits();
  HideCounterDigits();
  iSkillIndex = 0;

  eng::Image* backdrop = ImageOf(GO_SkillBackground);
  if (GO_SkillBackground) GO_SkillBackground->SetActive(true);
  eng::Color C_Background = backdrop ? backdrop->color : eng::Color{};
  C_Background.a = 0;
  if (backdrop) backdrop->color = C_Background;
  for (std::size_t k = 0; k < GO_SkillIconsHighlight.size(); ++k)
    if (GO_SkillIconsHighlight[k]) GO_SkillIconsHighlight[k]->SetActive(false);
  for (std::size_t k = 0; k < GO_SkillIcons.size(); ++k)
    if (GO_SkillIcons[k]) GO_SkillIcons[k]->SetActive(false);
  if (GO_Time) GO_Time->SetActive(false);
  if (GO_Incorrect) GO_Incorrect->SetActive(false);

  // The local colour is what counts, so the loop ends even without a backdrop image. At 0.03 a
  // frame it passes 0.8 after 27 frames.
  while (C_Background.a < kSkillFadeTo) {
    C_Background.a += kSkillFadeStep;
    if (backdrop) backdrop->color = C_Background;
    co_await eng::EndOfFrame{};
  }

  // InputSkill checks presses against the size of this list, so it has to match the number of
  // icons asked for.
  iSkillKinds.resize(static_cast<std::size_t>(iSkillCount));
  // Keeps the row index into kSkillIconX between 0 and 2 whatever the level is.
  const int tier = std::clamp(iLevel, 0, 2);
  for (int k = 0; k < iSkillCount && k < static_cast<int>(GO_SkillIcons.size()); ++k) {
    eng::Object* icon = GO_SkillIcons[static_cast<std::size_t>(k)];
    eng::Object* lit = k < static_cast<int>(GO_SkillIconsHighlight.size())
                           ? GO_SkillIconsHighlight[static_cast<std::size_t>(k)]
                           : nullptr;
    if (icon) icon->SetActive(true);
    int kind = world().random().Range(0, 3);
    // The same number picks both sprites and is what a press is later compared with, so picture
    // and expected key cannot drift apart.
    iSkillKinds[static_cast<std::size_t>(k)] = kind;
    SetSheetSprite(lit, kSkillIconLitSprite[static_cast<std::size_t>(kind)]);
    SetSheetSprite(icon, kSkillIconSprite[static_cast<std::size_t>(kind)]);
  }
  if (SC_Sounds) SC_Sounds->PlaySkillOpen();
  if (GO_Time) GO_Time->SetActive(true);
  if (Sli_Time) Sli_Time->SetValue(1);
  for (int k = 0; k < iSkillCount && k < static_cast<int>(GO_SkillIcons.size()) && k < 6; ++k) {
    V_SkillIconsPosition.x = kSkillIconX[static_cast<std::size_t>(tier)][static_cast<std::size_t>(k)];
    Place(GO_SkillIcons[static_cast<std::size_t>(k)], V_SkillIconsPosition);
    if (k < static_cast<int>(GO_SkillIconsHighlight.size()))
      Place(GO_SkillIconsHighlight[static_cast<std::size_t>(k)], V_SkillIconsPosition);
  }

  co_await eng::Seconds{0.3f};
  iAttackState = 12;
  const float fSpeed = SkillSpeed(iLevel, iDifficulty, iMode);
  // The bar starts at 1 and loses fSpeed per second of game time, so a speed of 0.25 would allow 4
  // s. Without a time slider the loop is skipped and the challenge counts as missed.
  while (Sli_Time && Sli_Time->value() > 0) {
    Sli_Time->SetValue(Sli_Time->value() - fSpeed * world().clock().deltaTime);
    co_await eng::EndOfFrame{};
  }

  // Time is up.
  iAttackState = 9;
  if (SC_Sounds) SC_Sounds->PlaySkillFail();
  // A timeout shows the mark at the time bar; a wrong press shows it at the icon that was due.
  PopIncorrect(GO_Time ? GO_Time->localPosition() : eng::Vec3{});
  while (ShrinkIncorrect()) co_await eng::EndOfFrame{};
  HandOnMissedSkill();
}

void GameController::PopIncorrect(eng::Vec3 where) {
  V_ComboScale.x = 2;
  V_ComboScale.y = 2;
  if (!GO_Incorrect) return;
  GO_Incorrect->SetLocalPosition(where);
  GO_Incorrect->SetLocalScale(V_ComboScale);
  GO_Incorrect->SetActive(true);
}

// One step of the shrinking mark, called once a frame until it returns false. The scale goes from
// 2 towards 1 by 0.2 and is then set to exactly 1, which removes rounding error. With no mark it
// returns false at once, so the caller moves on.
bool GameController::ShrinkIncorrect() {
  if (!GO_Incorrect) return false;
  if (GO_Incorrect->localScale().x > 1) {
    V_ComboScale.x -= 0.2f;
    V_ComboScale.y -= 0.2f;
    GO_Incorrect->SetLocalScale(V_ComboScale);
    return true;
  }
  V_ComboScale.x = V_ComboScale.y = 1;
  GO_Incorrect->SetLocalScale(V_ComboScale);
  return false;
}

// Shared by the timeout and the wrong press. With flag 1 or 2 the enemy's gauge was full and its
// move follows; with 0 nobody strikes.
void GameController::HandOnMissedSkill() {
  if (iSkillFlag != 0)
    StartSequence(&GameController::ShowFaceAni, 1);
  else
    StartSequence(&GameController::CloseSkill);
}

void GameController::InputSkill(int iParam) {
  // Once the row is complete the index equals the list's size, so further presses are ignored.
  if (iSkillIndex < 0 || iSkillIndex >= static_cast<int>(iSkillKinds.size())) return;
  StartSequence(&GameController::InputSuccess, iParam == iSkillKinds[static_cast<std::size_t>(iSkillIndex)] ? 1 : 0);
}

eng::Sequence GameController::InputSuccess(int iParam) {
  V_ComboScale.x = 2;
  V_ComboScale.y = 2;
  if (iParam == 1) {
    if (SC_Sounds) SC_Sounds->PlaySkillInput();
    if (iSkillIndex + 1 == iSkillCount) {
      iAttackState = 9;
      // Without this the clock would keep running and Skill would go on to report a miss as well.
      // With flag 0 or 2 the princess's move follows; with 1 the enemy's is only warded off.
      StopSequence(&GameController::Skill);
      if (iSkillFlag != 1)
        StartSequence(&GameController::ShowFaceAni, 0);
      else
        StartSequence(&GameController::CloseSkill);
    }
    if (iSkillIndex >= 0 && iSkillIndex < static_cast<int>(GO_SkillIconsHighlight.size()) &&
        GO_SkillIconsHighlight[static_cast<std::size_t>(iSkillIndex)])
      GO_SkillIconsHighlight[static_cast<std::size_t>(iSkillIndex)]->SetActive(true);
    // Reached after the last correct press too, so the final icon lights up as well.
    ++iSkillIndex;
    co_return;
  }
  iAttackState = 9;
  StopSequence(&GameController::Skill);
  if (SC_Sounds) SC_Sounds->PlaySkillFail();
  eng::Object* expected = iSkillIndex >= 0 && iSkillIndex < static_cast<int>(GO_SkillIcons.size())
                              ? GO_SkillIcons[static_cast<std::size_t>(iSkillIndex)]
                              : nullptr;
  PopIncorrect(expected ? expected->localPosition() : eng::Vec3{});
  while (ShrinkIncorrect()) co_await eng::EndOfFrame{};
  HandOnMissedSkill();
}

eng::Sequence GameController::CloseSkill() {
  // The gauges drain alongside the closing fade rather than before it.
  StartSequence(&GameController::InitRage);
  co_await eng::Seconds{1};
  eng::Image* backdrop = ImageOf(GO_SkillBackground);
  eng::Color C_Background = backdrop ? backdrop->color : eng::Color{};
  for (eng::Object* o : GO_SkillIcons)
    if (o) o->SetActive(false);
  for (eng::Object* o : GO_SkillIconsHighlight)
    if (o) o->SetActive(false);
  if (GO_Time) GO_Time->SetActive(false);
  if (GO_Incorrect) GO_Incorrect->SetActive(false);
  while (C_Background.a > 0) {
    C_Background.a -= kSkillFadeStep;
    if (backdrop) backdrop->color = C_Background;
    co_await eng::EndOfFrame{};
  }
  // The last step can overshoot below zero, so the alpha is set to exactly 0.
  C_Background.a = 0;
  if (backdrop) backdrop->color = C_Background;
  if (GO_SkillBackground) GO_SkillBackground->SetActive(false);
  // bRage must be cleared before Idle starts, because Idle's loop ends as soon as it sees the
  // flag. State 0 lets Idle launch an enemy attack if it is the enemy's turn.
  bRage = false;
  iAttackState = 0;
  SetEnemyPose(0);
  StartSequence(&GameController::Idle);
}

// Plays the cut-in, for the princess when iParam is 0 and otherwise for the enemy, then starts the
// matching finishing move.
eng::Sequence GameController::ShowFaceAni(int iParam) {
  co_await eng::Seconds{1};
  eng::Vec3 V_AniPosition{0, 160, 0};
  if (GO_AniFace) GO_AniFace->SetActive(true);
  if (GO_FacePrincess) GO_FacePrincess->SetActive(false);
  if (GO_FaceEnemy) GO_FaceEnemy->SetActive(false);
  const bool enemy = iParam != 0;
  if (enemy) {
    SetSprite(GO_AniFace, iDifficulty == 12 ? "Img_Skill/4" : "Img_Skill/2");
    if (GO_FaceEnemy) GO_FaceEnemy->SetActive(true);
  } else {
    SetSprite(GO_AniFace, "Img_Skill/0");
    if (GO_FacePrincess) GO_FacePrincess->SetActive(true);
  }
  if (GO_AniFaceLight1) GO_AniFaceLight1->SetActive(false);
  if (GO_AniFaceLight2) GO_AniFaceLight2->SetActive(false);
  if (GO_AniFace) {
    // The enemy's band comes in from the right, hers from the left.
    V_AniPosition.x = enemy ? 800.0f : -800.0f;
    GO_AniFace->SetLocalPosition(V_AniPosition);
    // At 50 units a frame the 800 units take 16 frames.
    while (enemy ? GO_AniFace->localPosition().x > 0 : GO_AniFace->localPosition().x < 0) {
      eng::Vec3 p = GO_AniFace->localPosition();
      GO_AniFace->SetLocalPosition({p.x + (enemy ? -kFaceSlideStep : kFaceSlideStep), p.y, p.z});
      co_await eng::EndOfFrame{};
    }
    eng::Vec3 p = GO_AniFace->localPosition();
    GO_AniFace->SetLocalPosition({0, p.y, p.z});
  }
  StartSequence(&GameController::AniLight, enemy ? 1 : 0);
  eng::Animator* face = enemy ? A_FaceEnemy : A_FacePrincess;
  const float fAniTime = face ? face->currentLength() : 0;
  while (face && face->normalizedTime() < fAniTime) co_await eng::EndOfFrame{};
  // AniLight loops without end, so it has to be stopped here.
  StopSequence(&GameController::AniLight);
  if (GO_AniFace) GO_AniFace->SetActive(false);
  if (GO_SkillBackground) GO_SkillBackground->SetActive(false);
  if (enemy)
    StartSequence(&GameController::SkillEnemy);
  else
    StartSequence(&GameController::SkillPrincess);
}

eng::Sequence GameController::AniLight(int iParam) {
  if (GO_AniFaceLight1) GO_AniFaceLight1->SetActive(true);
  if (GO_AniFaceLight2) GO_AniFaceLight2->SetActive(true);
  const bool enemy = iParam != 0;
  const char* sprite = enemy ? (iDifficulty == 12 ? "Img_Skill/5" : "Img_Skill/3") : "Img_Skill/1";
  SetSprite(GO_AniFaceLight1, sprite);
  SetSprite(GO_AniFaceLight2, sprite);
  // The enemy's streaks run to the right, hers to the left; each wraps round after 1600 units.
  const float start = enemy ? -kLightWrap : kLightWrap;
  V_LightPosition.x = start;
  Place(GO_AniFaceLight1, V_LightPosition);
  // The second streak starts 800 units behind the first. For the enemy they begin at -800 and
  // -1600, so when the second reaches -800 after 16 frames the first is at 0.
  V_LightPosition.x = 2 * start;
  Place(GO_AniFaceLight2, V_LightPosition);
  for (;;) {
    for (eng::Object* light : {GO_AniFaceLight1, GO_AniFaceLight2}) {
      if (!light) continue;
      eng::Vec3 p = light->localPosition();
      // Height and depth come from each streak itself, so only its x changes.
      V_LightPosition.y = p.y;
      V_LightPosition.z = p.z;
      if (enemy) {
        V_LightPosition.x = p.x + kFaceSlideStep;
        if (V_LightPosition.x > kLightWrap) V_LightPosition.x = -kLightWrap;
      } else {
        V_LightPosition.x = p.x - kFaceSlideStep;
        if (V_LightPosition.x < -kLightWrap) V_LightPosition.x = kLightWrap;
      }
      light->SetLocalPosition(V_LightPosition);
    }
    co_await eng::EndOfFrame{};
  }
}

}  // namespace game

// The two finishing moves that follow the cut-in: the princess strikes 15 times at random spots and
// lands a last uppercut keyed into her finishing animation; the enemy's two figures strike her 20
// times, switching sides at every afterimage. Each move ends by resuming the turns, by opening the
// other side's challenge when its gauge filled meanwhile, or by ending the fight.
#include <algorithm>

#include "battle/battle_tables.h"
#include "battle/enemy.h"
#include "battle/game_controller.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"

namespace game {

namespace {
constexpr int kPrincessStrikeCount = 15;
constexpr int kEnemyStrikeCount = 20;

// Moves from towards to by the fraction t, cut to a whole number. For a falling value the cut
// rounds down, so any visible fraction gains at least 1 and the drain loops end: 91 towards 90 at
// t 0.1 gives 90.9, hence 90. The clamp keeps a long frame from overshooting.
int Approach(int from, int to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * t);
}
}  // namespace

// Fifteen strikes of 0.15 s each, then the finishing animation, whose event deals the last hit
// through SkillFinishEnemyState. Damage runs in sequences of its own, so the strike rhythm does
// not wait for the health bars.
eng::Sequence GameController::SkillPrincess() {
  // Where she strikes and how the enemy reels are looks: they draw from the visual random source.
  eng::Random& random = world().visualRandom();
  int iSkillPosition = 0;
  int lastPose = 0;
  bool bFade = false;
  bSkillSuccess = true;
  if (GO_Skill) GO_Skill->SetActive(true);
  if (GO_Skill2) GO_Skill2->SetActive(true);
  StartSequence(&GameController::InitRage);
  // SkillEnemy refills the same vector with its own spots, so each move sets it up again before
  // using it.
  SkillPosition.resize(6);
  for (std::size_t k = 0; k < kPrincessStrikes.size(); ++k)
    SkillPosition[k] = {kPrincessStrikes[k].x, kPrincessStrikes[k].y, 0};

  for (int iTime = 0; iTime < kPrincessStrikeCount; ++iTime) {
    // Redrawn until it differs from the last spot. As iSkillPosition begins at 0, the first strike
    // never lands on spot 0.
    int spot = random.Range(0, 5);
    while (spot == iSkillPosition) spot = random.Range(0, 5);
    iSkillPosition = spot;
    const eng::Vec3 at = SkillPosition[static_cast<std::size_t>(spot)];
    Place(GO_Skill, at);
    // Poses 6 to 8, never the same twice running; lastPose begins at 0, outside that range, so the
    // first draw always stands.
    int pose = random.Range(6, 9);
    while (pose == lastPose) pose = random.Range(6, 9);
    lastPose = pose;
    SetEnemyPose(pose);
    V_EffectPosition.x = at.x + kStrikeGloveOffset.x;
    V_EffectPosition.y = at.y + kStrikeGloveOffset.y;
    if (eng::ParticleSystem* kick = bFade ? PS_Kick1 : PS_Kick2) {
      Place(kick->object(), V_EffectPosition);
      kick->Play();
    }
    if (SC_Sounds) SC_Sounds->PlaySkill();
    StartSequence(&GameController::SkillDamage, 0);
    co_await eng::Seconds{0.15f};
    // Every other strike leaves an afterimage, beginning with the first. It stays 0.2 s and the
    // next one starts 0.3 s after this one, so the single GO_Skill2 is free again in time.
    if (!bFade) {
      StartSequence(&GameController::SkillPrincessFadeOut, at);
      bFade = true;
    } else {
      bFade = false;
    }
  }
  co_await eng::Seconds{0.1f};
  if (GO_Skill) GO_Skill->SetActive(false);
  if (GO_Skill2) GO_Skill2->SetActive(false);
  SetEnemyPose(0);
  co_await eng::Seconds{0.1f};

  if (GO_SkillFinish) GO_SkillFinish->SetActive(true);
  const float fAniTime = A_PrincessSkillFinish ? A_PrincessSkillFinish->currentLength() : 0;
  while (A_PrincessSkillFinish && A_PrincessSkillFinish->normalizedTime() < fAniTime) co_await eng::EndOfFrame{};
  co_await eng::Seconds{0.2f};
  if (GO_SkillFinish) GO_SkillFinish->SetActive(false);
  co_await eng::Seconds{0.3f};

  bRage = false;
  bSkillSuccess = false;
  // A finished fight goes to the victory outcome and returns, so no further turn or challenge is
  // started from here.
  if (iEHP == 0) {
    StartSequence(&GameController::GameStatus, 1);
    co_return;
  }
  iAttackState = 0;
  SetEnemyPose(0);
  // Only the enemy's gauge is tested, since this move was the spending of hers; SkillEnemy does
  // the reverse with iRage and flag 0.
  if (iERage == 100) {
    iSkillFlag = 1;
    StartSequence(&GameController::SkillReady);
  } else {
    StartSequence(&GameController::Idle);
  }
}

// The position is taken by value because the sequence outlives the loop pass whose local it was
// given.
eng::Sequence GameController::SkillPrincessFadeOut(eng::Vec3 V_Position) {
  Place(GO_Skill2, V_Position);
  co_await eng::Seconds{0.2f};
  // Parked far to the side rather than deactivated, so the next afterimage only needs placing.
  Place(GO_Skill2, {1000, V_Position.y, V_Position.z});
}

// Reached from SkillFinish::FinishEffect; a plain method, so that a keyed event can start the
// sequence.
void GameController::SkillFinishEnemyState() { StartSequence(&GameController::SkillFinishEnemyHP); }

eng::Sequence GameController::SkillFinishEnemyHP() {
  // A twentieth of full health, fraction dropped: 1430 gives 71.
  const int iDamage = static_cast<int>(static_cast<float>(iEHPMAX) * 0.05f);
  SetEnemyPose(8);
  if (SC_Sounds) SC_Sounds->PlaySkillFinish();
  if (PS_SkillFinish) PS_SkillFinish->Play();
  int iBeforeHP = iEHP;
  // The real health drops at once and only the shown value iBeforeHP trails behind, so other code
  // reading iEHP sees the result before the bars have drained.
  iEHP = std::max(0, iEHP - iDamage);
  while (iEHP < iBeforeHP) {
    iBeforeHP = Approach(iBeforeHP, iEHP, world().clock().deltaTime * 10);
    DrainEnemyBars(iBeforeHP);
    co_await eng::EndOfFrame{};
  }
  if (iEHP == 0) {
    if (!Sli_EHP.empty() && Sli_EHP[0]) Sli_EHP[0]->SetValue(0);
    StartSequence(&GameController::GameStatus, 1);
  }
  Rage(0, iDamage);
}

// Twenty strikes of 0.1 s from two figures, each with its own afterimage. The side changes only
// when an afterimage starts, which is every other strike, so the order runs left, right, right,
// left, left, right, right and so on.
eng::Sequence GameController::SkillEnemy() {
  eng::Random& random = world().visualRandom();
  int iSkillPosition1 = 0;
  int iSkillPosition2 = 0;
  SetEnemyPose(9);
  bool bRight = false;
  bool bFade = false;
  bSkillSuccess = true;
  for (eng::Object* o : {GO_SkillE1, GO_SkillE2, GO_SkillE3, GO_SkillE4})
    if (o) o->SetActive(true);
  StartSequence(&GameController::InitRage);
  Place(GO_SkillE2, V_OutPosition);
  Place(GO_SkillE4, V_OutPosition);
  SkillPosition.resize(6);
  for (std::size_t k = 0; k < kEnemyStrikes.size(); ++k) SkillPosition[k] = {kEnemyStrikes[k].x, kEnemyStrikes[k].y, 0};

  for (int iTime = 0; iTime < kEnemyStrikeCount; ++iTime) {
    float s = random.Range(1.0f, 2.0f);
    // The afterimage sequences read their scale from this shared field, so it has to hold this
    // strike's size and mirroring when they start.
    V_ComboScale.x = s;
    V_ComboScale.y = s;
    eng::Object* struck = nullptr;
    int spot = 0;
    if (bRight) {
      // The right figure uses spots 0 to 2 and the left 3 to 5, each remembering its own last
      // spot, so a side does not repeat itself even across a change of sides.
      spot = random.Range(0, 3);
      while (spot == iSkillPosition1) spot = random.Range(0, 3);
      iSkillPosition1 = spot;
      struck = GO_SkillE1;
    } else {
      spot = random.Range(3, 6);
      while (spot == iSkillPosition2) spot = random.Range(3, 6);
      iSkillPosition2 = spot;
      struck = GO_SkillE3;
      // The left figure is the right one mirrored, except for an opponent drawn for both sides.
      if (iDifficulty != 6) V_ComboScale.x = -V_ComboScale.x;
    }
    const eng::Vec3 at = SkillPosition[static_cast<std::size_t>(spot)];
    Place(struck, at);
    if (struck) struck->SetLocalScale(V_ComboScale);
    if (SC_Sounds) {
      if (iDifficulty == 3)
        SC_Sounds->PlaySkillOpen();
      else
        SC_Sounds->PlayPunch2();
    }
    StartSequence(&GameController::SkillDamage, 1);
    co_await eng::Seconds{0.1f};
    // The figure leaves the spot before its afterimage is placed there.
    Place(struck, V_OutPosition);
    if (!bFade) {
      StartSequence(bRight ? &GameController::SkillEnemyFadeOut1 : &GameController::SkillEnemyFadeOut2, at);
      bRight = !bRight;
      bFade = true;
    } else {
      bFade = false;
    }
  }
  co_await eng::Seconds{0.2f};
  for (eng::Object* o : {GO_SkillE1, GO_SkillE2, GO_SkillE3, GO_SkillE4})
    if (o) o->SetActive(false);
  bRage = false;
  bSkillSuccess = false;
  if (iHP == 0) {
    StartSequence(&GameController::GameStatus, 0);
    co_return;
  }
  iAttackState = 0;
  SetEnemyPose(0);
  if (iRage == 100) {
    iSkillFlag = 0;
    StartSequence(&GameController::SkillReady);
  } else {
    StartSequence(&GameController::Idle);
  }
}

// The right side's afterimage; SkillEnemyFadeOut2 is the left side's, with a figure of its own.
eng::Sequence GameController::SkillEnemyFadeOut1(eng::Vec3 V_Position) {
  Place(GO_SkillE2, V_Position);
  if (GO_SkillE2) GO_SkillE2->SetLocalScale(V_ComboScale);
  co_await eng::Seconds{0.2f};
  Place(GO_SkillE2, {1000, V_Position.y, V_Position.z});
}

eng::Sequence GameController::SkillEnemyFadeOut2(eng::Vec3 V_Position) {
  Place(GO_SkillE4, V_Position);
  if (GO_SkillE4) GO_SkillE4->SetLocalScale(V_ComboScale);
  co_await eng::Seconds{0.2f};
  Place(GO_SkillE4, {1000, V_Position.y, V_Position.z});
}

// One strike's loss: 1 hits the princess, any other value the enemy. Strikes come faster than a
// drain may finish, so several of these can run together.
eng::Sequence GameController::SkillDamage(int iParam) {
  if (iParam == 1) {
    int iBeforeHP = iHP;
    // At iLevel 2 this is 7 a strike, so 140 over the enemy's twenty strikes.
    const int loss = 2 * iLevel + 3;
    iHP = std::max(0, iHP - loss);
    if (!bInitRage) Rage(1, loss);
    // iHP is read afresh each frame, so a drain still running follows the health down when a later
    // strike lowers it further.
    while (iHP < iBeforeHP) {
      iBeforeHP = Approach(iBeforeHP, iHP, world().clock().deltaTime * 5);
      if (Sli_HP) Sli_HP->SetValue(static_cast<float>(iBeforeHP));
      co_await eng::EndOfFrame{};
    }
    if (Sli_HP) Sli_HP->SetValue(static_cast<float>(iHP));
    co_return;
  }
  int iBeforeHP = iEHP;
  // The fraction is dropped: 1430 gives 17 a strike, 255 over her fifteen; 220 gives 2, so 30.
  const int loss = static_cast<int>(static_cast<float>(iEHPMAX) / 80.0f);
  iEHP = std::max(0, iEHP - loss);
  if (!bInitRage) Rage(0, loss);
  while (iEHP < iBeforeHP) {
    iBeforeHP = Approach(iBeforeHP, iEHP, world().clock().deltaTime * 10);
    DrainEnemyBars(iBeforeHP);
    co_await eng::EndOfFrame{};
  }
}

}  // namespace game

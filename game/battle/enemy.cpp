/*
 * Turns the battle's pose numbers into the opponent's picture and its idle motion. Awake settles
 * the stage's folder and finds the two tweens, which SetState then relies on for each pose change.
 * The second component relays an animation event to the controller, which starts the final hit on
 * the enemy's health.
 */
#include "battle/enemy.h"

#include "battle/battle_tables.h"
#include "battle/game_controller.h"
#include "platform/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "state/singleton.h"

namespace game {

void Enemy::Describe(eng::ClassBuilder<Enemy>& c) {
  VD_FIELD(c, S_Singleton);
  VD_FIELD(c, iStage);
  VD_FIELD(c, TScale);
  VD_FIELD(c, TMove);
  VD_FIELD(c, sPath);
  VD_FIELD(c, iPrevState);
  VD_FIELD(c, Img_Enemy);
  VD_HANDLER(c, SetState);
}

void Enemy::Awake() {
  S_Singleton = Singleton::instance;
  if (S_Singleton) iStage = S_Singleton->GetStage();
  std::vector<eng::TweenAnimation*> tweens = object()->GetAll<eng::TweenAnimation>();
  // Order on the object decides the roles: the first tween found is the scale, the second the
  // move.
  TScale = tweens.size() > 0 ? tweens[0] : nullptr;
  TMove = tweens.size() > 1 ? tweens[1] : nullptr;
  if (!Img_Enemy) Img_Enemy = object()->Get<eng::Image>();
  sPath = std::string(EnemyFolder(iStage));
}

void Enemy::SetState(int iParam) {
  if (iParam >= 0 && iParam < static_cast<int>(kEnemyPoses.size()) && Img_Enemy)
    Img_Enemy->SetSprite(LoadSprite(sPath + std::string(kEnemyPoses[iParam])));
  if (iParam == 0) {
    // The first idle pose leaves the tweens to their own start; later ones resume them.
    if (iPrevState != 0) {
      if (TScale) TScale->Play();
      if (TMove) TMove->Play();
    }
    return;
  }
  // Idle returned above, so this never goes back to 0 within SetState.
  iPrevState = iParam;
  if (TScale) TScale->Pause();
  if (TMove) TMove->Pause();
}

void SkillFinish::Describe(eng::ClassBuilder<SkillFinish>& c) {
  VD_FIELD(c, GC);
  VD_HANDLER(c, FinishEffect);
}

void SkillFinish::FinishEffect() {
  if (GC) GC->SkillFinishEnemyState();
}

}  // namespace game

// The opponent as the player sees it: one picture that changes with what the enemy does (standing,
// winding up on either side, striking, blocking, reeling, its skill). While it stands idle the two
// tweens on its object (a breathing scale, then a sway) keep it alive; every other pose freezes them
// where they stand, and the next idle pose lets them run on from there. The battle moves the figure as
// a whole (its shake); this component only chooses the picture.
#pragma once

#include <string>

#include "anim/tween_animation.h"
#include "scene/component.h"
#include "scene/registry.h"
#include "ui/image.h"

namespace game {

class Singleton;

class Enemy : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<Enemy>& c);

  Singleton* S_Singleton = nullptr;
  int iStage = 0;
  eng::TweenAnimation* TScale = nullptr;
  eng::TweenAnimation* TMove = nullptr;
  std::string sPath;
  int iPrevState = 0;
  eng::Image* Img_Enemy = nullptr;

  // Set up on creation, so that the battle's first idle pose (at its start) already finds the folder
  // whatever order the scene starts its objects in.
  void Awake() override;
  // States 0 to 9 (kEnemyPoses); any other number freezes the figure without changing its picture.
  void SetState(int iParam);
};

// Passes the finishing animation's keyed event to the battle.
class GameController;
class SkillFinish : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<SkillFinish>& c);
  GameController* GC = nullptr;
  void FinishEffect();
};

}  // namespace game

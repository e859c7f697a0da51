// The battle: one controller per battle scene that owns the whole state of a fight and runs it as
// timed sequences. The fight alternates fixed-length turns; in hers the princess punches left and right
// and builds a combo, in the enemy's she guards the side it winds up on and throws the counter
// uppercut in the short window after a good guard. Every hit fills both rage gauges; a full gauge opens
// a timed challenge of left, right and up icons whose outcome plays a finishing move. The sequences
// coordinate only through the flags `bReady`, `bAttack`, `bRage`, `bGameStatus` and the action state
// `iAttackState`, which decides what a press does:
//
//   0 free    1/2 enemy winds up (right/left guard stops it)   3 punch    4/5 right/left guard up
//   6 punch landed    7 enemy blow lands    9 busy    10 counter window    11 uppercut    12 skill input
//
// The code is split by concern: game_controller.cpp (set-up, reset, keys and focus), turns.cpp (the
// timeline and the outcome), attack.cpp (punches, combos, the uppercut), defence.cpp (the enemy's
// blows and the guard), damage.cpp (damage rules and health bars), skill.cpp (rage and the challenge),
// finishing.cpp (the two finishing moves), results.cpp (result buttons, panels, progress).
#pragma once

#include <string>
#include <vector>

#include "anim/animator.h"
#include "core/math.h"
#include "platform/sprite.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/registry.h"
#include "time/sequence.h"
#include "ui/particles.h"
#include "ui/widgets.h"

namespace game {

class Singleton;
class SoundsController;
class Enemy;

class GameController : public eng::Component {
 public:
  static void Describe(eng::ClassBuilder<GameController>& c);

  // --- the game state and what the battle takes from it at set-up ---------------------------------
  Singleton* S_Singleton = nullptr;
  std::string sLanguage;
  SoundsController* SC_Sounds = nullptr;
  int iMode = 0;
  int iLevel = 0;
  int iStage = 0;
  bool bMaxChapter = true;  // winning advances the furthest chapter
  bool bReady = true;       // the opening banner plays: presses do nothing
  int iDifficulty = 0;      // the battle's number 1–12

  // --- combos ---------------------------------------------------------------------------------------
  int iComboAttack = 0;
  int iCounterAttack = 0;
  bool bCounterAttack = false;  // the enemy's next attack is a counterattack
  int iComboMAX = 99;

  // --- the enemy figure -----------------------------------------------------------------------------
  Enemy* E_Enemy = nullptr;
  eng::Image* Img_Enemy = nullptr;

  // --- health and rage ------------------------------------------------------------------------------
  int iHP = 0;
  int iHPMAX = 350;
  int iEHPMAX = 0;
  int iEHP = 0;
  int iRage = 0;
  int iERage = 0;
  bool bInitRage = false;

  // --- turns and timing -----------------------------------------------------------------------------
  bool bAttack = true;  // her turn
  float fDelayTime = 1.0f;
  float fDelayShield = 0.3f;
  float fDelayAttackTime = 0.5f;
  float fDelayEnemyShield = 0.3f;
  float fDelayEnemyReadyTime = 0.9f;
  int iAttackState = 0;

  // --- panels, pictures and markers -----------------------------------------------------------------
  eng::Object* GO_Setting = nullptr;
  eng::Object* GO_Tutorial = nullptr;
  eng::SpriteSet Spr_Images;
  eng::Object* GO_Damaged = nullptr;
  eng::Object* GO_CounterAttack = nullptr;
  bool bRightPunch = true;
  bool bRightPunchPrev = true;
  eng::Object* GO_Action = nullptr;
  eng::Object* GO_ButtonUp = nullptr;
  // The left and right battle buttons: the keys and the pad press them as a tap does.
  eng::Object* GO_ButtonLeft = nullptr;
  eng::Object* GO_ButtonRight = nullptr;
  eng::Object* GO_PunchR = nullptr;
  eng::Object* GO_PunchL = nullptr;
  eng::Object* GO_ShieldR = nullptr;
  eng::Object* GO_ShieldL = nullptr;
  eng::Object* GO_PunchU = nullptr;
  eng::Object* GO_Miss = nullptr;
  eng::Object* GO_Skill = nullptr;
  eng::Object* GO_Skill2 = nullptr;
  eng::Object* GO_SkillFinish = nullptr;
  eng::Object* GO_SkillE1 = nullptr;
  eng::Object* GO_SkillE2 = nullptr;
  eng::Object* GO_SkillE3 = nullptr;
  eng::Object* GO_SkillE4 = nullptr;
  eng::Object* GO_ComboA10 = nullptr;
  eng::Object* GO_ComboA1 = nullptr;
  eng::Object* GO_ComboC10 = nullptr;
  eng::Object* GO_ComboC1 = nullptr;
  eng::Object* GO_PrincessTurnIcon = nullptr;
  eng::Object* GO_EnemyTurnIcon = nullptr;
  eng::Object* GO_PrincessTurn = nullptr;
  eng::Object* GO_EnemyTurn = nullptr;
  eng::Slider* Sli_PrincessTurn = nullptr;
  eng::Slider* Sli_EnemyTurn = nullptr;

  // --- gauges ---------------------------------------------------------------------------------------
  eng::Slider* Sli_HP = nullptr;
  std::vector<eng::Slider*> Sli_EHP;    // 7 bars of 220, bar 0 emptied last
  std::vector<eng::Object*> GO_EHPBar;  // their objects
  int iEHPIndex = 0;                    // topmost bar that still holds health; −1 once bar 0 is empty
  eng::Slider* Sli_Rage = nullptr;
  eng::Slider* Sli_ERage = nullptr;

  // --- skip control ---------------------------------------------------------------------------------
  eng::Object* GO_Skip = nullptr;
  int iSkip = 0;
  int iSkipCount = 0;

  // --- positions and effects ------------------------------------------------------------------------
  eng::Vec3 V_HandPosition{0, 0, 0};
  eng::Vec3 V_ComboScale{2, 2, 0};
  eng::Vec3 V_EnemyPosition{0, 110, 0};
  eng::Object* GO_PunchREffect = nullptr;
  eng::Object* GO_PunchLEffect = nullptr;
  eng::Object* GO_PunchUEffect = nullptr;
  eng::Animator* A_PunchREffect = nullptr;
  eng::Animator* A_PunchLEffect = nullptr;
  eng::Animator* A_PunchUEffect = nullptr;
  eng::ParticleSystem* PS_Shield = nullptr;
  eng::ParticleSystem* PS_Kick1 = nullptr;
  eng::ParticleSystem* PS_Kick2 = nullptr;
  eng::ParticleSystem* PS_Uppercut = nullptr;
  eng::ParticleSystem* PS_SkillFinish = nullptr;

  // --- skill challenge and face cut-in --------------------------------------------------------------
  eng::Object* GO_SkillBackground = nullptr;
  int iSkillCount = 4;
  int iSkillIndex = 0;
  int iSkillFlag = 0;  // whose gauge is full: 0 hers, 1 the enemy's, 2 both
  bool bRage = false;  // a skill episode is under way
  bool bSkillSuccess = false;
  eng::Object* GO_Incorrect = nullptr;
  std::vector<eng::Object*> GO_SkillIcons;
  std::vector<eng::Object*> GO_SkillIconsHighlight;
  std::vector<int> iSkillKinds;  // 0 right, 1 left, 2 up
  eng::Vec3 V_SkillIconsPosition{0, -10, 0};
  eng::Object* GO_SkillReady = nullptr;
  eng::Object* GO_SkillEReady = nullptr;
  eng::Object* GO_Time = nullptr;
  eng::Slider* Sli_Time = nullptr;
  eng::Object* GO_AniFace = nullptr;
  eng::Object* GO_AniFaceLight1 = nullptr;
  eng::Object* GO_AniFaceLight2 = nullptr;
  eng::Object* GO_FacePrincess = nullptr;
  eng::Object* GO_FaceEnemy = nullptr;
  eng::Vec3 V_LightPosition{0, 0, 0};
  eng::Animator* A_FacePrincess = nullptr;
  eng::Animator* A_PrincessSkillFinish = nullptr;
  eng::Animator* A_FaceEnemy = nullptr;
  std::vector<eng::Vec3> SkillPosition;
  eng::Vec3 V_EffectPosition{0, 0, 0};
  eng::Vec3 V_OutPosition{1000, 1000, 0};

  // --- outcome and background -----------------------------------------------------------------------
  eng::Object* GO_GameStatus = nullptr;
  eng::Object* GO_Victory = nullptr;
  eng::Object* GO_GameOver = nullptr;
  bool bGameStatus = false;  // the battle has ended
  eng::Object* GO_BtnNext = nullptr;
  eng::Object* GO_BtnRetry = nullptr;
  eng::Object* GO_BtnMainMenu = nullptr;
  eng::Text* Txt_Next = nullptr;
  eng::Text* Txt_Retry = nullptr;
  eng::Text* Txt_MainMenu = nullptr;
  eng::Object* GO_Rock1 = nullptr;
  eng::Object* GO_Rock2 = nullptr;
  eng::Object* GO_Rock3 = nullptr;
  eng::Object* GO_Rock4 = nullptr;
  eng::Object* GO_Rock5 = nullptr;
  eng::Object* GO_Rock6 = nullptr;

  // --- set-up, reset, per frame (game_controller.cpp) -----------------------------------------------
  void Start() override;
  void Update() override;
  void Init();

  // --- the timeline (turns.cpp) ---------------------------------------------------------------------
  void CallbackAction();
  eng::Sequence StartGame();
  eng::Sequence StartTurn();
  eng::Sequence Idle();
  eng::Sequence GameStatus(int iParam);
  void CallbackShowStatusButton(int iParam);
  eng::Sequence ShowStatusButton(int iParam);
  eng::Sequence RockAnimation();

  // --- her attack (attack.cpp) ----------------------------------------------------------------------
  void OnClickRightButton();
  void OnClickLeftButton();
  void OnClickUpButton();
  void ClickAttack();
  eng::Sequence Attack();
  eng::Vec3 PunchPosition(int iParam);
  eng::Sequence ComboEffect(int iParam);
  eng::Sequence MissPunch();
  void CallbackMiss();

  // --- the enemy's attack and her guard (defence.cpp) -----------------------------------------------
  eng::Sequence EnemyAttack();
  void ClickRightShield();
  void ClickLeftShield();
  eng::Sequence Shield();
  eng::Sequence EnemyDamage();

  // --- damage (damage.cpp) --------------------------------------------------------------------------
  eng::Sequence Damage(int iParam);
  eng::Sequence Shaking();
  void CallbackDisableDamaged();

  // --- rage and the skill challenge (skill.cpp) -----------------------------------------------------
  void Rage(int iParam, int iDamage);
  eng::Sequence InitRage();
  eng::Sequence SkillReady();
  eng::Sequence Skill();
  void InputSkill(int iParam);
  eng::Sequence InputSuccess(int iParam);
  eng::Sequence CloseSkill();
  eng::Sequence ShowFaceAni(int iParam);
  eng::Sequence AniLight(int iParam);

  // --- finishing moves (finishing.cpp) --------------------------------------------------------------
  eng::Sequence SkillPrincess();
  eng::Sequence SkillPrincessFadeOut(eng::Vec3 V_Position);
  eng::Sequence SkillEnemy();
  eng::Sequence SkillEnemyFadeOut1(eng::Vec3 V_Position);
  eng::Sequence SkillEnemyFadeOut2(eng::Vec3 V_Position);
  eng::Sequence SkillDamage(int iParam);
  void SkillFinishEnemyState();
  eng::Sequence SkillFinishEnemyHP();

  // --- results and panels (results.cpp) -------------------------------------------------------------
  void BtnLanguage(int iParam);
  void SaveMaxChapter();
  void OnClickNext();
  void OnClickRetry();
  void OnClickMainMenu();
  void OnClickSettings();
  void OnClickTutorial();

 private:
  // The flash of a hit on the princess never restarts sooner than this after it last did (it never
  // flashes more than three times a second).
  static constexpr double kFlashMinInterval = 1.0 / 3.0;
  double lastFlash_ = -1;

  void ShowFlash();
  // A key or pad button does what a tap on that button would, if a tap could reach it now.
  void PressByKey(eng::Object* button);
  // The enemy's bars from the health shown so far: the topmost bar that still holds health, emptied
  // bars hidden. Shared by every drain.
  void DrainEnemyBars(int shownHealth);
  void SetEnemyPose(int state);
  void ShieldSpark(eng::Vec2 offset);
  // A missed skill challenge (time up, or a wrong icon): the incorrect mark pops in at `where` from
  // twice its size, one ShrinkIncorrect a frame until it is at its size (then false), and the
  // challenge hands on to the enemy's cut-in or closes.
  void PopIncorrect(eng::Vec3 where);
  bool ShrinkIncorrect();
  void HandOnMissedSkill();
  void SetSprite(eng::Object* o, const std::string& path);
  void SetSheetSprite(eng::Object* o, int index);
  void HideComboDigits();
  void HideCounterDigits();
  void Place(eng::Object* o, eng::Vec3 p);
};

}  // namespace game

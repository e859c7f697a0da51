// The battle's set-up when its scene starts, the reset that prepares each fight (also for a retry), the
// per-frame handling of the back key, the battle keys and the focus, and the shared little helpers.
#include "battle/game_controller.h"

#include "battle/battle_tables.h"
#include "battle/enemy.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "scene/graphic.h"
#include "scene/world.h"
#include "shell/sounds_controller.h"
#include "state/singleton.h"
#include "state/tables.h"
#include "ui/event_system.h"

namespace game {

// Lists the fields, handlers and sequences by name. Private members such as lastFlash_ and
// PressByKey are left out.
void GameController::Describe(eng::ClassBuilder<GameController>& c) {
  VD_FIELD(c, S_Singleton);
  VD_FIELD(c, sLanguage);
  VD_FIELD(c, SC_Sounds);
  VD_FIELD(c, iMode);
  VD_FIELD(c, iLevel);
  VD_FIELD(c, iStage);
  VD_FIELD(c, bMaxChapter);
  VD_FIELD(c, bReady);
  VD_FIELD(c, iDifficulty);
  VD_FIELD(c, iComboAttack);
  VD_FIELD(c, iCounterAttack);
  VD_FIELD(c, bCounterAttack);
  VD_FIELD(c, iComboMAX);
  VD_FIELD(c, E_Enemy);
  VD_FIELD(c, Img_Enemy);
  VD_FIELD(c, iHP);
  VD_FIELD(c, iHPMAX);
  VD_FIELD(c, iEHPMAX);
  VD_FIELD(c, iEHP);
  VD_FIELD(c, iRage);
  VD_FIELD(c, iERage);
  VD_FIELD(c, bInitRage);
  VD_FIELD(c, bAttack);
  VD_FIELD(c, fDelayTime);
  VD_FIELD(c, fDelayShield);
  VD_FIELD(c, fDelayAttackTime);
  VD_FIELD(c, fDelayEnemyShield);
  VD_FIELD(c, fDelayEnemyReadyTime);
  VD_FIELD(c, iAttackState);
  VD_FIELD(c, GO_Setting);
  VD_FIELD(c, GO_Tutorial);
  VD_FIELD(c, Spr_Images);
  VD_FIELD(c, GO_Damaged);
  VD_FIELD(c, GO_CounterAttack);
  VD_FIELD(c, bRightPunch);
  VD_FIELD(c, bRightPunchPrev);
  VD_FIELD(c, GO_Action);
  VD_FIELD(c, GO_ButtonUp);
  VD_FIELD(c, GO_ButtonLeft);
  VD_FIELD(c, GO_ButtonRight);
  VD_FIELD(c, GO_PunchR);
  VD_FIELD(c, GO_PunchL);
  VD_FIELD(c, GO_ShieldR);
  VD_FIELD(c, GO_ShieldL);
  VD_FIELD(c, GO_PunchU);
  VD_FIELD(c, GO_Miss);
  VD_FIELD(c, GO_Skill);
  VD_FIELD(c, GO_Skill2);
  VD_FIELD(c, GO_SkillFinish);
  VD_FIELD(c, GO_SkillE1);
  VD_FIELD(c, GO_SkillE2);
  VD_FIELD(c, GO_SkillE3);
  VD_FIELD(c, GO_SkillE4);
  VD_FIELD(c, GO_ComboA10);
  VD_FIELD(c, GO_ComboA1);
  VD_FIELD(c, GO_ComboC10);
  VD_FIELD(c, GO_ComboC1);
  VD_FIELD(c, GO_PrincessTurnIcon);
  VD_FIELD(c, GO_EnemyTurnIcon);
  VD_FIELD(c, GO_PrincessTurn);
  VD_FIELD(c, GO_EnemyTurn);
  VD_FIELD(c, Sli_PrincessTurn);
  VD_FIELD(c, Sli_EnemyTurn);
  VD_FIELD(c, Sli_HP);
  VD_FIELD(c, Sli_EHP);
  VD_FIELD(c, GO_EHPBar);
  VD_FIELD(c, iEHPIndex);
  VD_FIELD(c, Sli_Rage);
  VD_FIELD(c, Sli_ERage);
  VD_FIELD(c, GO_Skip);
  VD_FIELD(c, iSkip);
  VD_FIELD(c, iSkipCount);
  VD_FIELD(c, V_HandPosition);
  VD_FIELD(c, V_ComboScale);
  VD_FIELD(c, V_EnemyPosition);
  VD_FIELD(c, GO_PunchREffect);
  VD_FIELD(c, GO_PunchLEffect);
  VD_FIELD(c, GO_PunchUEffect);
  VD_FIELD(c, A_PunchREffect);
  VD_FIELD(c, A_PunchLEffect);
  VD_FIELD(c, A_PunchUEffect);
  VD_FIELD(c, PS_Shield);
  VD_FIELD(c, PS_Kick1);
  VD_FIELD(c, PS_Kick2);
  VD_FIELD(c, PS_Uppercut);
  VD_FIELD(c, PS_SkillFinish);
  VD_FIELD(c, GO_SkillBackground);
  VD_FIELD(c, iSkillCount);
  VD_FIELD(c, iSkillIndex);
  VD_FIELD(c, iSkillFlag);
  VD_FIELD(c, bRage);
  VD_FIELD(c, bSkillSuccess);
  VD_FIELD(c, GO_Incorrect);
  VD_FIELD(c, GO_SkillIcons);
  VD_FIELD(c, GO_SkillIconsHighlight);
  VD_FIELD(c, iSkillKinds);
  VD_FIELD(c, V_SkillIconsPosition);
  VD_FIELD(c, GO_SkillReady);
  VD_FIELD(c, GO_SkillEReady);
  VD_FIELD(c, GO_Time);
  VD_FIELD(c, Sli_Time);
  VD_FIELD(c, GO_AniFace);
  VD_FIELD(c, GO_AniFaceLight1);
  VD_FIELD(c, GO_AniFaceLight2);
  VD_FIELD(c, GO_FacePrincess);
  VD_FIELD(c, GO_FaceEnemy);
  VD_FIELD(c, V_LightPosition);
  VD_FIELD(c, A_FacePrincess);
  VD_FIELD(c, A_PrincessSkillFinish);
  VD_FIELD(c, A_FaceEnemy);
  VD_FIELD(c, SkillPosition);
  VD_FIELD(c, V_EffectPosition);
  VD_FIELD(c, V_OutPosition);
  VD_FIELD(c, GO_GameStatus);
  VD_FIELD(c, GO_Victory);
  VD_FIELD(c, GO_GameOver);
  VD_FIELD(c, bGameStatus);
  VD_FIELD(c, GO_BtnNext);
  VD_FIELD(c, GO_BtnRetry);
  VD_FIELD(c, GO_BtnMainMenu);
  VD_FIELD(c, Txt_Next);
  VD_FIELD(c, Txt_Retry);
  VD_FIELD(c, Txt_MainMenu);
  VD_FIELD(c, GO_Rock1);
  VD_FIELD(c, GO_Rock2);
  VD_FIELD(c, GO_Rock3);
  VD_FIELD(c, GO_Rock4);
  VD_FIELD(c, GO_Rock5);
  VD_FIELD(c, GO_Rock6);
  VD_HANDLER(c, Init);
  VD_HANDLER(c, CallbackAction);
  VD_HANDLER(c, CallbackShowStatusButton);
  VD_HANDLER(c, OnClickRightButton);
  VD_HANDLER(c, OnClickLeftButton);
  VD_HANDLER(c, OnClickUpButton);
  VD_HANDLER(c, ClickAttack);
  VD_HANDLER(c, CallbackMiss);
  VD_HANDLER(c, ClickRightShield);
  VD_HANDLER(c, ClickLeftShield);
  VD_HANDLER(c, CallbackDisableDamaged);
  VD_HANDLER(c, InputSkill);
  VD_HANDLER(c, SkillFinishEnemyState);
  VD_HANDLER(c, BtnLanguage);
  VD_HANDLER(c, SaveMaxChapter);
  VD_HANDLER(c, OnClickNext);
  VD_HANDLER(c, OnClickRetry);
  VD_HANDLER(c, OnClickMainMenu);
  VD_HANDLER(c, OnClickSettings);
  VD_HANDLER(c, OnClickTutorial);
  // These return eng::Sequence and run over time, while the handlers above are plain void methods.
  VD_SEQUENCE(c, StartGame);
  VD_SEQUENCE(c, StartTurn);
  VD_SEQUENCE(c, Idle);
  VD_SEQUENCE(c, GameStatus);
  VD_SEQUENCE(c, ShowStatusButton);
  VD_SEQUENCE(c, RockAnimation);
  VD_SEQUENCE(c, Attack);
  VD_SEQUENCE(c, ComboEffect);
  VD_SEQUENCE(c, MissPunch);
  VD_SEQUENCE(c, EnemyAttack);
  VD_SEQUENCE(c, Shield);
  VD_SEQUENCE(c, EnemyDamage);
  VD_SEQUENCE(c, Damage);
  VD_SEQUENCE(c, Shaking);
  VD_SEQUENCE(c, InitRage);
  VD_SEQUENCE(c, SkillReady);
  VD_SEQUENCE(c, Skill);
  VD_SEQUENCE(c, InputSuccess);
  VD_SEQUENCE(c, CloseSkill);
  VD_SEQUENCE(c, ShowFaceAni);
  VD_SEQUENCE(c, AniLight);
  VD_SEQUENCE(c, SkillPrincess);
  VD_SEQUENCE(c, SkillPrincessFadeOut);
  VD_SEQUENCE(c, SkillEnemy);
  VD_SEQUENCE(c, SkillEnemyFadeOut1);
  VD_SEQUENCE(c, SkillEnemyFadeOut2);
  VD_SEQUENCE(c, SkillDamage);
  VD_SEQUENCE(c, SkillFinishEnemyHP);
}

// Works out once what depends on the stage and the mode, then hands over to Init for what each
// fight resets. A reset through Init alone does not come back here, so the level, the timings and
// the loaded sprites have to stay valid from fight to fight.
void GameController::Start() {
  S_Singleton = Singleton::instance;
  if (S_Singleton) {
    iMode = S_Singleton->GetMode();
    iStage = S_Singleton->GetStage();
  }
  StageTier tier = TierOf(iStage);
  iLevel = tier.iLevel;
  iSkillCount = tier.iSkillCount;
  iSkip = tier.iSkip;
  // The division drops the stage's last digit: stage 23 counts as 2, which is below a furthest
  // chapter of 3. Without the singleton the other branch runs, and bMaxChapter keeps its default
  // of true.
  if (S_Singleton && iStage / 10 < S_Singleton->GetMaxChapter()) {
    // Cleared before: the skip control keeps what the scene gave it.
    bMaxChapter = false;
  } else if (GO_Skip) {
    GO_Skip->SetActive(false);
  }
  sLanguage = world().device().systemLanguage();
  Spr_Images = LoadSpriteSheet("Img_ActionUI/UIAction");
  iDifficulty = BattleNumber(iStage);

  // A mode outside the table gets the separate fallback timings instead of an index past the end.
  EnemyTimings t = iMode >= 0 && iMode < static_cast<int>(kEnemyTimingsByMode.size())
                       ? kEnemyTimingsByMode[static_cast<std::size_t>(iMode)]
                       : kEnemyTimingsOther;
  // Both delays lose one step per battle number, so battle 12 has twelve steps taken off. The
  // second is the time EnemyAttack leaves for a guard before the blow lands.
  fDelayEnemyShield = t.fDelayEnemyShield - kShieldStepPerBattle * static_cast<float>(iDifficulty);
  fDelayEnemyReadyTime = t.fDelayEnemyReadyTime - kReadyStepPerBattle * static_cast<float>(iDifficulty);

  V_HandPosition = {0, 0, 0};
  V_ComboScale = {2, 2, 0};
  V_EnemyPosition = {0, 110, 0};
  V_LightPosition = {0, 0, 0};
  V_EffectPosition = {0, 0, 0};
  // The parking place for figures that are active but must not be seen; SkillEnemy sends its
  // strikers here between blows.
  V_OutPosition = {1000, 1000, 0};
  V_SkillIconsPosition = {0, -10, 0};
  // One entry per icon of the challenge, so iSkillCount must already have come from the stage's
  // tier.
  iSkillKinds.assign(static_cast<std::size_t>(iSkillCount), 0);
  SkillPosition.assign(6, eng::Vec3{0, 0, 0});

  // A 2:3 screen shows more of the ring on the sides: the figure gets 40 units wider to match.
  if (S_Singleton && S_Singleton->GetDisplayRate() == 1 && Img_Enemy) {
    // Done here and not in Init because the widening builds on the current size: a 300 wide figure
    // becomes 340, and repeating it on a retry would make it 380. An object without a usable size
    // starts from its sprite's dimensions.
    eng::Object* o = Img_Enemy->object();
    eng::Vec2 size = o->size();
    if ((size.x <= 0 || size.y <= 0) && Img_Enemy->sprite) size = {Img_Enemy->sprite->width, Img_Enemy->sprite->height};
    o->SetSize({size.x + 40, size.y});
  }
  // Last, because Init reads iDifficulty, iMode, iSkip and the sprite sheet set above.
  Init();
}

// Puts the whole fight back to its opening state. It must cover whatever a fight can change, since
// a retry reuses the same objects and fields; the running sequences are stopped first so that none
// of them writes over the values reset below.
void GameController::Init() {
  // A retry starts from a clean slate: nothing of the last fight may still be running.
  world().sequences().StopAll(this);
  lastFlash_ = -1;

  if (S_Singleton) {
    S_Singleton->StopMusic();
    S_Singleton->PlayMusicAction();
  }
  for (eng::Object* o :
       {GO_Setting, GO_Tutorial,     GO_EnemyTurnIcon, GO_EnemyTurn,    GO_Damaged, GO_Action,        GO_PunchR,
        GO_PunchL,  GO_PunchREffect, GO_PunchLEffect,  GO_PunchUEffect, GO_ShieldR, GO_ShieldL,       GO_PunchU,
        GO_Miss,    GO_Skill,        GO_Skill2,        GO_SkillFinish,  GO_SkillE1, GO_SkillE2,       GO_SkillE3,
        GO_SkillE4, GO_ComboA10,     GO_ComboA1,       GO_ComboC10,     GO_ComboC1, GO_CounterAttack, GO_AniFace})
    if (o) o->SetActive(false);
  if (GO_ButtonUp) {
    if (auto* b = GO_ButtonUp->Get<eng::Button>()) b->SetInteractable(true);
    SetSheetSprite(GO_ButtonUp, kSpriteUpButton);
  }

  // An unknown mode falls back to entry 1 of the same table, unlike the timings, which have a
  // fallback of their own.
  iHPMAX = iMode >= 0 && iMode < static_cast<int>(kPrincessHealthByMode.size())
               ? kPrincessHealthByMode[static_cast<std::size_t>(iMode)]
               : kPrincessHealthByMode[1];
  iHP = iHPMAX;
  if (Sli_HP) {
    // The maximum goes in before the value, so that a full iHP fits the bar's range when it is
    // set.
    Sli_HP->SetMaxValue(static_cast<float>(iHPMAX));
    Sli_HP->SetValue(static_cast<float>(iHP));
  }

  // Health is 110 per battle number plus 110, shown on bars of 220. Battle 1 has 220 and needs
  // only bar 0; battle 2 has 330, so bar 1 is the top one with 110 in it; battle 3 has 440, two
  // full bars; battle 12 has 1430, six full bars and 110 in bar 6.
  iEHPMAX = iEHP = 110 * (iDifficulty + 1);
  iEHPIndex = iDifficulty / 2;
  // These two lookups give null for an index beyond the lists, and the code below skips null, so a
  // scene with fewer bars does not read out of range.
  auto bar = [this](int k) -> eng::Slider* {
    return k >= 0 && k < static_cast<int>(Sli_EHP.size()) ? Sli_EHP[static_cast<std::size_t>(k)] : nullptr;
  };
  auto barObject = [this](int k) -> eng::Object* {
    return k >= 0 && k < static_cast<int>(GO_EHPBar.size()) ? GO_EHPBar[static_cast<std::size_t>(k)] : nullptr;
  };
  if (eng::Slider* s = bar(0)) {
    s->SetMaxValue(kHealthPerBar);
    s->SetValue(kHealthPerBar);
  }
  // All upper bars go off before the needed ones come on, so the result does not depend on which
  // were visible before.
  for (int k = 1; k < 7; ++k)
    if (eng::Object* o = barObject(k)) o->SetActive(false);
  // Refills the bars above bar 0 up to the top one. Battle 1 has an iEHPIndex of 0 and skips the
  // loop.
  for (int k = 1; k <= iEHPIndex; ++k) {
    if (eng::Object* o = barObject(k)) o->SetActive(true);
    // The top bar of an even battle holds 120, though only 110 of health lie above it.
    float top = k == iEHPIndex && iDifficulty % 2 == 0 ? 120.0f : static_cast<float>(kHealthPerBar);
    if (eng::Slider* s = bar(k)) {
      s->SetMaxValue(top);
      s->SetValue(top);
    }
  }

  iRage = iERage = 0;
  // In battle 3 the enemy starts with its gauge half full: the finishing moves treat 100 as full.
  if (iDifficulty == 3) iERage = 50;
  if (Sli_Rage) Sli_Rage->SetValue(static_cast<float>(iRage));
  if (Sli_ERage) Sli_ERage->SetValue(static_cast<float>(iERage));

  for (eng::Object* o :
       {GO_SkillBackground, GO_Victory, GO_GameOver, GO_BtnNext, GO_BtnRetry, GO_BtnMainMenu, GO_GameStatus})
    if (o && o->activeSelf()) o->SetActive(false);

  // Only the height is put back; x and z stay as the field holds them.
  V_EnemyPosition.y = 110;
  if (E_Enemy) E_Enemy->object()->SetLocalPosition(V_EnemyPosition);

  // The markers show her turn, in step with bAttack set to true below.
  if (GO_PrincessTurnIcon) GO_PrincessTurnIcon->SetActive(true);
  if (GO_PrincessTurn) GO_PrincessTurn->SetActive(true);
  if (GO_EnemyTurnIcon) GO_EnemyTurnIcon->SetActive(false);
  if (GO_EnemyTurn) GO_EnemyTurn->SetActive(false);
  if (Sli_PrincessTurn) Sli_PrincessTurn->SetValue(1);
  if (Sli_EnemyTurn) Sli_EnemyTurn->SetValue(1);

  bAttack = true;
  bRage = false;
  bInitRage = false;
  // The guard handlers return early while this is set, so leaving it on after a lost fight would
  // leave the retry without a guard.
  bGameStatus = false;
  // Keeps presses blocked as the fight opens; Init itself does not clear it.
  bReady = true;
  bSkillSuccess = false;

  SetSprite(GO_PunchR, "Img_ActionUI/0.RP1");
  SetSprite(GO_PunchL, "Img_ActionUI/0.LP1");
  SetSprite(GO_PunchU, "Img_ActionUI/0.UP1");

  iComboAttack = 0;
  iCounterAttack = 0;
  bCounterAttack = false;
  iAttackState = 0;

  // Besides the picture, this lets the figure's tweens run on if an earlier pose had paused them.
  SetEnemyPose(0);
  // The first loop switched this object off, so it goes from off to on even on a retry, and only
  // after the fight's state is reset.
  if (GO_Action) GO_Action->SetActive(true);

  // Counts the calls of Init and is never set back here. With iSkip at 2 the first two calls raise
  // the count and the third shows the control; with 0 it shows at once.
  if (iSkipCount < iSkip)
    ++iSkipCount;
  else if (GO_Skip)
    GO_Skip->SetActive(true);

  // The StopAll at the top has ended any earlier run, so retries do not stack several of these.
  if (iDifficulty == 12) StartSequence(&GameController::RockAnimation);
}

// The order matters: the back key first, then a lost focus, then an open panel, each of which ends
// the frame's work, and only after them the battle keys.
void GameController::Update() {
  eng::Input& input = world().input();
  Singleton* s = S_Singleton;
  bool panelOpen = s && (s->GetShowOptionPopup() || s->GetShowTutorial());
  // The back key opens the settings (and pauses); an open panel handles its own back key.
  if (s && !s->GetShowTutorial() && !s->GetShowOptionPopup() && input.BackPressed()) {
    OnClickSettings();
    return;
  }
  // A player called away (the focus lost, the app sent to the background) finds the fight paused when
  // they come back, as if they had opened the settings: never a fight lost while away. A panel that is
  // still closing at that moment would unpause on its own, so the pause comes once it has closed.
  if ((input.FocusLost() || !input.HasFocus()) && s && !panelOpen) {
    // Raising the popup flag makes panelOpen true from the next frame, so this does not run again
    // while the panel is up. Because HasFocus is polled too, a panel that closes while the focus
    // is still away is followed by this pause.
    world().SetTimeScale(0);
    s->SetShowOptionPopup(true);
    if (GO_Setting) GO_Setting->SetActive(true);
    return;
  }
  if (panelOpen) return;
  // Built from the fields each frame; a button the scene did not provide is skipped.
  const std::pair<eng::Key, eng::Object*> keys[] = {
      {eng::Key::Left, GO_ButtonLeft}, {eng::Key::Right, GO_ButtonRight}, {eng::Key::Up, GO_ButtonUp}};
  for (auto [key, button] : keys) {
    if (!button) continue;
    eng::Button* b = button->Get<eng::Button>();
    if (input.GetKeyDown(key)) {
      // The pressed look follows the key even when PressByKey then refuses the click.
      if (b) b->SetPressed(true);
      PressByKey(button);
    }
    // Tested apart from the press, so a key that goes down and up within one frame is both clicked
    // and released.
    if (input.GetKeyUp(key) && b) b->SetPressed(false);
  }
}

// Needs a non-null button, which Update has checked. It goes through the button's own Click, so a
// key runs whatever a tap is wired to and the game rules are not repeated here.
void GameController::PressByKey(eng::Object* button) {
  eng::Button* b = button->Get<eng::Button>();
  // A button hidden through a parent counts as hidden as well, hence the check of the whole
  // hierarchy.
  if (!b || !b->interactable || !button->activeInHierarchy()) return;
  // Only if a finger on the button's centre would reach it: a panel or the result screen over the
  // buttons stops the keys as it stops the taps.
  eng::Rect r = eng::WorldRect(*button);
  if (eng::HitTest(world(), {r.cx, r.cy}).button != b) return;
  b->Click();
}

// --- helpers ----------------------------------------------------------------------------------------

void GameController::SetEnemyPose(int state) {
  // The number is the index Enemy::SetState uses for its pose table; without an enemy the call
  // does nothing.
  if (E_Enemy) E_Enemy->SetState(state);
}

// Loads a single picture by path, while SetSheetSprite picks from the sheet already loaded. Both
// do nothing for a missing object or one without an image.
void GameController::SetSprite(eng::Object* o, const std::string& path) {
  if (!o) return;
  if (auto* img = o->Get<eng::Image>()) img->SetSprite(LoadSprite(path));
}

// Spr_Images is filled in Start, which therefore has to come before the first Init.
void GameController::SetSheetSprite(eng::Object* o, int index) {
  if (!o) return;
  if (auto* img = o->Get<eng::Image>()) img->SetSprite(Spr_Images.At(index));
}

void GameController::HideComboDigits() {
  if (GO_ComboA10 && GO_ComboA10->activeSelf()) GO_ComboA10->SetActive(false);
  if (GO_ComboA1 && GO_ComboA1->activeSelf()) GO_ComboA1->SetActive(false);
}

// Shield calls this as it sets iCounterAttack to 0, so that no old count stays on screen.
void GameController::HideCounterDigits() {
  if (GO_ComboC10 && GO_ComboC10->activeSelf()) GO_ComboC10->SetActive(false);
  if (GO_ComboC1 && GO_ComboC1->activeSelf()) GO_ComboC1->SetActive(false);
}

// Sets the local position, z included. Accepting null lets the timed sequences keep their rhythm
// when a scene lacks one of the figures.
void GameController::Place(eng::Object* o, eng::Vec3 p) {
  if (o) o->SetLocalPosition(p);
}

}  // namespace game

// The twelve battle scenes as they set themselves up in each of the three modes, and the battle's
// worked figures (damage, rage, the skill challenge's time) computed by the real controller in the
// real scenes. Each case is one row of the game's tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "audio/audio.h"
#include "battle/battle_tables.h"
#include "battle/enemy.h"
#include "battle/game_controller.h"
#include "built_game.h"
#include "game.h"
#include "scene/world.h"
#include "state/singleton.h"
#include "state/tables.h"
#include "ui/widgets.h"

namespace {

namespace fs = std::filesystem;
using game::GameController;

// Each test gets its own running game. Load writes the stage and mode into the shared Singleton,
// loads that battle and hands back its controller; the tests then set the controller's fields by
// hand, start a sequence or call a method, and step time with Frames. Take the controller from
// Load again after every scene load, as the tests do.
class BattleScene : public ::testing::Test {
 protected:
  void SetUp() override {
    app = gt::StartBuiltGame({}, dir);
    ASSERT_NE(app, nullptr);
    for (int f = 0; f < 3; ++f) app->RunFrame(1.0f / 60);
    // Load uses this pointer without a check. A failed assertion in SetUp keeps GoogleTest from
    // running the test body, so this line is what guards it.
    ASSERT_NE(game::Singleton::instance, nullptr);
  }
  // GoogleTest calls this even when SetUp stopped at an assertion, so app can still be null here.
  void TearDown() override { gt::EndBuiltGame(app, dir); }
  // Opens a battle as its story would hand over to it.
  GameController* Load(int stage, int mode, int maxChapter = 0) {
    // These values must be in place before the scene loads, because the battle sets itself up from
    // them. With the default maxChapter of 0, a battle counts as not cleared yet and hides the
    // skip control.
    game::Singleton* s = game::Singleton::instance;
    s->iStage = stage;
    s->iMode = mode;
    s->iMaxChapter = maxChapter;
    s->bFirstGame = false;
    const game::StageRow* row = game::FindStage(stage);
    EXPECT_NE(row, nullptr);
    // ASSERT macros can't be used in a function that returns a value, so the failure is recorded
    // above and the function leaves by hand. Callers get null for an unknown stage or a scene that
    // did not load.
    if (!row || !app->world().LoadSceneNow(std::string(row->battleScene))) return nullptr;
    app->RunFrame(1.0f / 60);
    // The lookup is by class name and the cast is not checked at run time, so the string and the
    // type must name the same class.
    return static_cast<GameController*>(app->world().FindUniqueComponent("GameController"));
  }
  // Game time, not real time: 60 frames are one second, and the 130 used before the finishing
  // moves are a little over two.
  void Frames(int n) {
    for (int f = 0; f < n; ++f) app->RunFrame(1.0f / 60);
  }
  // Declared before app, so it is ready when SetUp passes it on and is destroyed after app.
  fs::path dir = gt::DataDir("valdorra-battle");
  std::unique_ptr<eng::App> app;
};

// A missing object, image or sprite gives the text "null", so a comparison fails with a readable
// message and no null pointer is followed.
std::string SpriteOf(eng::Object* o) {
  auto* img = o ? o->Get<eng::Image>() : nullptr;
  return img && img->sprite ? img->sprite->Name() : "null";
}

struct SetupRow {
  int stage;
  // The number of bars is enemyHealth / 220 rounded up: 550 needs 3. Bars below the top one hold
  // 220 each. With a top bar of 120 the bars add up to 10 more than the health (stage 21: 220 +
  // 120 = 340 for 330); with 220 they match it (stage 31: 440).
  int difficulty, level, skillCount, skip, enemyHealth, bars, topBarMax;
  // Indexed by iMode. From one battle to the next windUp drops by 0.012 and block by 0.015; from
  // one mode to the next they drop by 0.3 and 0.1. Battle 12 on Easy: 1.488 - 11 * 0.012 = 1.356.
  float windUp[3], block[3];  // Easy, Normal, Hard
  // The opponent's number is not the battle's: battle 7 brings back opponent 05, so from battle 8
  // on the folder and face run one behind.
  const char* folder;
  const char* face;  // the cut-in face's number
  const char* tune;
};

// In battle order, one row per battle. The stage code alone does not give the battle number by
// division: 111, 131 and 141 are battles 10, 11 and 12. Level, skill count and skip limit change
// together, at battles 6 and 10.
const SetupRow kSetup[] = {
    {11,
     1,
     0,
     4,
     5,
     220,
     1,
     220,
     {1.488f, 1.188f, 0.888f},
     {0.435f, 0.335f, 0.235f},
     "01.Enemy1",
     "01",
     "Music/Battle1"},
    {21,
     2,
     0,
     4,
     5,
     330,
     2,
     120,
     {1.476f, 1.176f, 0.876f},
     {0.420f, 0.320f, 0.220f},
     "02.Enemy2",
     "02",
     "Music/Battle1"},
    {31,
     3,
     0,
     4,
     5,
     440,
     2,
     220,
     {1.464f, 1.164f, 0.864f},
     {0.405f, 0.305f, 0.205f},
     "03.Enemy3",
     "03",
     "Music/Battle1"},
    {41,
     4,
     0,
     4,
     5,
     550,
     3,
     120,
     {1.452f, 1.152f, 0.852f},
     {0.390f, 0.290f, 0.190f},
     "04.Enemy4",
     "04",
     "Music/Battle2"},
    {51,
     5,
     0,
     4,
     5,
     660,
     3,
     220,
     {1.440f, 1.140f, 0.840f},
     {0.375f, 0.275f, 0.175f},
     "05.Enemy5",
     "05",
     "Music/Battle2"},
    {61,
     6,
     1,
     5,
     6,
     770,
     4,
     120,
     {1.428f, 1.128f, 0.828f},
     {0.360f, 0.260f, 0.160f},
     "06.Enemy6",
     "06",
     "Music/Battle2"},
    {71,
     7,
     1,
     5,
     6,
     880,
     4,
     220,
     {1.416f, 1.116f, 0.816f},
     {0.345f, 0.245f, 0.145f},
     "05.Enemy5",
     "05",
     "Music/Battle3"},
    {81,
     8,
     1,
     5,
     6,
     990,
     5,
     120,
     {1.404f, 1.104f, 0.804f},
     {0.330f, 0.230f, 0.130f},
     "07.Enemy7",
     "07",
     "Music/Battle3"},
    {91,
     9,
     1,
     5,
     6,
     1100,
     5,
     220,
     {1.392f, 1.092f, 0.792f},
     {0.315f, 0.215f, 0.115f},
     "08.Enemy8",
     "08",
     "Music/Battle3"},
    {111,
     10,
     2,
     6,
     7,
     1210,
     6,
     120,
     {1.380f, 1.080f, 0.780f},
     {0.300f, 0.200f, 0.100f},
     "09.Enemy9",
     "09",
     "Music/Battle4"},
    {131,
     11,
     2,
     6,
     7,
     1320,
     6,
     220,
     {1.368f, 1.068f, 0.768f},
     {0.285f, 0.185f, 0.085f},
     "10.Enemy10",
     "10",
     "Music/Battle4"},
    {141,
     12,
     2,
     6,
     7,
     1430,
     7,
     120,
     {1.356f, 1.056f, 0.756f},
     {0.270f, 0.170f, 0.070f},
     "11.Enemy11",
     "11",
     "Music/Battle5"},
};

// All 36 set-ups run in one game, one after the other, so this also shows that a set-up leaves
// nothing behind for the next, such as the rage of battle 3 or the extra bars of a later battle on
// Easy.
TEST_F(BattleScene, EveryBattleSetsItselfUpFromItsStageCodeAndTheMode) {
  const int health[3] = {400, 350, 300};
  for (const SetupRow& r : kSetup)
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE("stage " + std::to_string(r.stage) + " mode " + std::to_string(mode));
      GameController* gc = Load(r.stage, mode);
      ASSERT_NE(gc, nullptr);
      EXPECT_EQ(gc->iDifficulty, r.difficulty);
      EXPECT_EQ(gc->iLevel, r.level);
      EXPECT_EQ(gc->iSkillCount, r.skillCount);
      EXPECT_EQ(static_cast<int>(gc->iSkillKinds.size()), r.skillCount);
      EXPECT_EQ(gc->iSkip, r.skip);
      EXPECT_EQ(gc->iHP, health[mode]);
      EXPECT_EQ(gc->iHPMAX, health[mode]);
      EXPECT_FLOAT_EQ(gc->Sli_HP->maxValue, static_cast<float>(health[mode]));
      EXPECT_EQ(gc->iEHPMAX, r.enemyHealth);
      EXPECT_EQ(gc->iEHP, r.enemyHealth);
      // The index counts from 0 and points at the top bar, the one that drains first.
      EXPECT_EQ(gc->iEHPIndex, r.bars - 1);
      // All seven bars are visited so that the unused ones are proved hidden. Stage 21 with 2
      // bars: bar 0 holds 220, bar 1 holds 120, and bars 2 to 6 must be inactive, with their
      // sliders left unchecked.
      for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(gc->GO_EHPBar[k]->activeSelf(), k < r.bars) << "bar " << k;
        if (k >= r.bars) continue;
        float max = k == r.bars - 1 ? static_cast<float>(r.topBarMax) : 220.0f;
        EXPECT_FLOAT_EQ(gc->Sli_EHP[k]->maxValue, max) << "bar " << k;
        EXPECT_FLOAT_EQ(gc->Sli_EHP[k]->value(), max) << "bar " << k;
      }
      EXPECT_NEAR(gc->fDelayEnemyReadyTime, r.windUp[mode], 1e-5);
      EXPECT_NEAR(gc->fDelayEnemyShield, r.block[mode], 1e-5);
      // Battle 3's opponent comes in half enraged.
      EXPECT_EQ(gc->iERage, r.difficulty == 3 ? 50 : 0);
      EXPECT_FLOAT_EQ(gc->Sli_ERage->value(), r.difficulty == 3 ? 50.0f : 0.0f);
      EXPECT_EQ(gc->iRage, 0);
      EXPECT_TRUE(gc->bReady);
      EXPECT_TRUE(gc->bAttack);
      EXPECT_EQ(gc->iAttackState, 0);
      EXPECT_TRUE(gc->GO_Action->activeSelf());
      EXPECT_FALSE(gc->GO_Skip->activeSelf()) << "a chapter never cleared hides the skip control";
      EXPECT_TRUE(gc->bMaxChapter);
      // The opponent's own pictures: the figure, the cut-in face, the finishing-move figures.
      EXPECT_EQ(gc->E_Enemy->sPath, std::string(r.folder) + "/");
      EXPECT_EQ(SpriteOf(gc->E_Enemy->object()), std::string(r.folder) + "/00.idle");
      EXPECT_EQ(SpriteOf(gc->GO_FaceEnemy->Find("F2")), std::string("Img_Battle/FaceEnemy") + r.face + "_2");
      EXPECT_EQ(SpriteOf(gc->GO_SkillE1), std::string("Img_Battle/SkillEnemy") + r.face + "_1");
      // Battle 6's opponent alone has a fourth picture of its own; for the others this figure
      // shows picture 2 again.
      EXPECT_EQ(SpriteOf(gc->GO_SkillE4),
                std::string("Img_Battle/SkillEnemy") + r.face + (r.difficulty == 6 ? "_4" : "_2"));
      // The rocks rise in the last battle only.
      EXPECT_EQ(gc->GO_Rock1->activeInHierarchy(), r.difficulty == 12);
      EXPECT_EQ(app->world().sequences().IsRunning(gc, "RockAnimation"), r.difficulty == 12);
      game::Singleton* s = game::Singleton::instance;
      EXPECT_EQ(s->AS_Music->clip(), r.tune);
      EXPECT_TRUE(s->IsPlayMusic());
    }
}

TEST_F(BattleScene, AChapterClearedBeforeKeepsTheSkipControlAndRecordsNothing) {
  GameController* gc = Load(41, 1, 9);
  ASSERT_NE(gc, nullptr);
  // Stage 41 is battle 4. With 9 as the furthest chapter the flag is off, with 4 it is on: being
  // level with the furthest chapter still counts as not cleared.
  EXPECT_FALSE(gc->bMaxChapter);
  EXPECT_TRUE(gc->GO_Skip->activeSelf());
  // The furthest chapter's own battle hides it.
  gc = Load(41, 1, 4);
  EXPECT_TRUE(gc->bMaxChapter);
  EXPECT_FALSE(gc->GO_Skip->activeSelf());
}

TEST_F(BattleScene, ARetryAfterTheLimitOfSetUpsShowsTheSkipControl) {
  struct Case {
    int stage, setUpsHidden;
  };
  for (Case c : {Case{11, 5}, Case{61, 6}, Case{141, 7}}) {
    SCOPED_TRACE(c.stage);
    GameController* gc = Load(c.stage, 1);
    // Load is itself set-up 1, and each retry adds one. For stage 11 the control is hidden in
    // set-ups 1 to 5, and the fifth retry makes set-up 6, which shows it. The limits are the skip
    // values of kSetup.
    for (int n = 1; n <= c.setUpsHidden; ++n) {
      EXPECT_FALSE(gc->GO_Skip->activeSelf()) << "set-up " << n;
      gc->OnClickRetry();
    }
    EXPECT_TRUE(gc->GO_Skip->activeSelf()) << "set-up " << c.setUpsHidden + 1;
    // The count stands at the limit, 5 for stage 11, although six set-ups have run by now.
    EXPECT_EQ(gc->iSkipCount, c.setUpsHidden);
    // The last battle's rocks rise again with every set-up.
    EXPECT_EQ(app->world().sequences().IsRunning(gc, "RockAnimation"), c.stage == 141);
  }
}

TEST_F(BattleScene, TheFigureFreezesItsTweensOutsideTheIdlePoseAndResumesThem) {
  GameController* gc = Load(71, 1);
  game::Enemy* e = gc->E_Enemy;
  ASSERT_NE(e->TScale, nullptr);
  ASSERT_NE(e->TMove, nullptr);
  EXPECT_EQ(e->sPath, "05.Enemy5/") << "stage 71 fights the opponent of stage 51 again";
  Frames(2);
  EXPECT_TRUE(e->TScale->isPlaying());
  EXPECT_TRUE(e->TMove->isPlaying());
  e->SetState(6);
  EXPECT_EQ(SpriteOf(e->object()), "05.Enemy5/06.damageR");
  EXPECT_FALSE(e->TScale->isPlaying());
  EXPECT_FALSE(e->TMove->isPlaying());
  // The comparison below is exact, so a paused tween must not write the position at all during the
  // 30 frames.
  eng::Vec3 frozen = e->object()->localPosition();
  Frames(30);
  EXPECT_EQ(e->object()->localPosition(), frozen) << "the sway stands where it was";
  // Idle twice in a row after a hit: the idle picture both times, the tweens running on.
  e->SetState(0);
  // The second call must not be taken for a change of pose that pauses the tweens again.
  e->SetState(0);
  EXPECT_EQ(SpriteOf(e->object()), "05.Enemy5/00.idle");
  EXPECT_TRUE(e->TScale->isPlaying());
  EXPECT_TRUE(e->TMove->isPlaying());
  // A state the figure has no picture for keeps the picture but freezes it, and counts as shown.
  e->SetState(12);
  EXPECT_EQ(SpriteOf(e->object()), "05.Enemy5/00.idle");
  EXPECT_EQ(e->iPrevState, 12);
  EXPECT_FALSE(e->TScale->isPlaying());
  e->SetState(0);
  EXPECT_TRUE(e->TScale->isPlaying());
  // Going idle does not write iPrevState. It keeps the last state other than idle, so it can't be
  // read as the current one.
  EXPECT_EQ(e->iPrevState, 12);
}

TEST_F(BattleScene, ARetrySetsTheFightUpAgainInTheSameScene) {
  GameController* gc = Load(31, 2);
  // Lets the fight get under way, so the retry has running sequences and changed state to clear,
  // not a battle just loaded.
  Frames(200);
  gc->iHP = 10;
  gc->iEHP = 5;
  gc->iERage = 90;
  gc->iComboAttack = 4;
  gc->bGameStatus = true;
  gc->GO_BtnRetry->SetActive(true);
  // No Load follows, so gc is still the controller to read. The expected values are those of a
  // fresh battle 3 on Hard: 300 and 440 of health, and the opponent's starting rage of 50.
  gc->OnClickRetry();
  EXPECT_EQ(gc->iHP, 300);
  EXPECT_EQ(gc->iEHP, 440);
  EXPECT_EQ(gc->iERage, 50);
  EXPECT_EQ(gc->iComboAttack, 0);
  EXPECT_FALSE(gc->bGameStatus);
  EXPECT_TRUE(gc->bReady);
  EXPECT_FALSE(gc->GO_BtnRetry->activeSelf());
  EXPECT_TRUE(gc->GO_Action->activeSelf());
  EXPECT_EQ(app->world().activeSceneName(), "03.Act3");
}

TEST_F(BattleScene, TheFigureIsWiderOnATwoByThreeScreen) {
  GameController* gc = Load(11, 1);
  EXPECT_FLOAT_EQ(gc->Img_Enemy->object()->size().x, 600);
  // Set before Load, because the width is chosen while the battle sets itself up.
  game::Singleton::instance->iDisplayRate = 1;
  gc = Load(11, 1);
  EXPECT_FLOAT_EQ(gc->Img_Enemy->object()->size().x, 640);
  EXPECT_FLOAT_EQ(gc->Img_Enemy->object()->size().y, 700);
  // Load does not write this shared value, so it has to be put back by hand.
  game::Singleton::instance->iDisplayRate = 0;
}

// --- the worked figures -------------------------------------------------------------------------------

struct DamageCase {
  // Kind 0 is her punch, 1 her counter uppercut, 2 the enemy's blow and 3 its counterattack. Kinds
  // 0 and 1 take from iEHP, 2 and 3 from iHP. The cases vary combo for kind 0 and counter for
  // kinds 1 and 3.
  int stage, mode, kind, combo, counter, damage;
};

TEST_F(BattleScene, DamageFollowsTheCombosTheBattleAndTheMode) {
  std::vector<DamageCase> cases;
  // Punches in battles 1 and 12 by combo 0 … 11.
  const int b1[] = {5, 6, 8, 10, 12, 14, 16, 17, 19, 21, 23, 25};
  const int b12[] = {5, 16, 28, 40, 52, 64, 76, 88, 100, 112, 124, 136};
  // At combo 0 a punch deals 5 in both battles, so the battle's number shows only through the
  // combo. In battle 12 each step after the first adds 12: combo 11 gives 16 + 10 * 12 = 136.
  for (int n = 0; n < 12; ++n) {
    cases.push_back({11, 1, 0, n, 0, b1[n]});
    cases.push_back({141, 1, 0, n, 0, b12[n]});
  }
  // Counter uppercuts in battle 1 by counter combo 1 … 10; a longer exchange counts as 10.
  const int up[] = {8, 12, 16, 19, 23, 27, 30, 34, 38, 41};
  for (int m = 1; m <= 10; ++m) cases.push_back({11, 1, 1, 0, m, up[m - 1]});
  cases.push_back({11, 1, 1, 0, 14, 41});
  // The enemy's ordinary blow, Easy / Normal / Hard, in battles 1, 6 and 12; its counterattack in 6.
  const int blow1[] = {22, 32, 35}, blow6[] = {35, 50, 55}, blow12[] = {44, 64, 70}, counter6[] = {39, 57, 62};
  // The Easy and Hard figures fit 70 % and 110 % of the Normal one with the fraction dropped: 64
  // gives 44.8, so 44, and 70.4, so 70.
  for (int mode = 0; mode < 3; ++mode) {
    cases.push_back({11, mode, 2, 0, 0, blow1[mode]});
    cases.push_back({61, mode, 2, 0, 0, blow6[mode]});
    cases.push_back({141, mode, 2, 0, 0, blow12[mode]});
    cases.push_back({61, mode, 3, 0, 3, counter6[mode]});
  }
  // A counterattack with counter combo 1 in battle 1 on Normal: 30 + 6.
  cases.push_back({11, 1, 3, 0, 1, 36});
  // Every case loads its battle anew, so health starts full. No damage listed comes near the
  // health it is taken from, so the stop at zero can't hide a wrong figure.
  for (const DamageCase& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + " mode " + std::to_string(c.mode) + " kind " +
                 std::to_string(c.kind) + " combo " + std::to_string(c.combo) + "/" + std::to_string(c.counter));
    GameController* gc = Load(c.stage, c.mode);
    gc->iComboAttack = c.combo;
    gc->iCounterAttack = c.counter;
    const int hp = gc->iHP, ehp = gc->iEHP;
    // The result is read with no frame in between, so the sequence has to take the health off in
    // the part that runs at its start, before any wait.
    gc->StartSequence(&GameController::Damage, c.kind);
    if (c.kind >= 2) {
      EXPECT_EQ(hp - gc->iHP, c.damage);
    } else {
      EXPECT_EQ(ehp - gc->iEHP, c.damage);
    }
    // The punch still deals the full figure for combo 11, 25 in battle 1; the count is brought
    // back to 10 as part of the same hit.
    if (c.kind == 0 && c.combo > 10) {
      EXPECT_EQ(gc->iComboAttack, 10);
    }
    // A counter spends the combo it was worked out from, whichever side struck it.
    if (c.kind == 1 || c.kind == 3) {
      EXPECT_EQ(gc->iCounterAttack, 0);
    }
  }
}

TEST_F(BattleScene, HealthNeverGoesBelowZeroAndTheBarsDrainFromTheTop) {
  GameController* gc = Load(11, 1);
  gc->iEHP = 10;
  gc->iComboAttack = 6;  // a punch of 16
  gc->StartSequence(&GameController::Damage, 0);
  // 10 - 16 would be -6; the health stops at 0. The bar follows over the next frames, hence the
  // second of game time before it is checked.
  EXPECT_EQ(gc->iEHP, 0);
  Frames(60);
  // -1 means that no bar is left.
  EXPECT_EQ(gc->iEHPIndex, -1);
  EXPECT_FLOAT_EQ(gc->Sli_EHP[0]->value(), 0);
  EXPECT_TRUE(gc->bGameStatus) << "the victory starts when the bar has run down";

  // Battle 2: bars of 220 and 120 for 330 of health. Health 300 leaves the top bar at 80 of 120;
  // health 200 empties it, hides it, and bar 0 runs down to 200.
  gc = Load(21, 1);
  // A full top bar shows 120 although only 110 of the 330 lies above bar 0. The first hit sets it
  // by the health itself: 300 - 220 = 80.
  EXPECT_FLOAT_EQ(gc->Sli_EHP[1]->value(), 120);
  gc->iComboAttack = 0;  // a punch of 5
  gc->iEHP = 305;
  gc->StartSequence(&GameController::Damage, 0);
  Frames(60);
  EXPECT_EQ(gc->iEHP, 300);
  EXPECT_FLOAT_EQ(gc->Sli_EHP[1]->value(), 80);
  EXPECT_TRUE(gc->GO_EHPBar[1]->activeSelf());
  // The combo is not set again. The sequence does not raise it, so this punch also takes 5, and
  // 205 ends at 200.
  gc->iEHP = 205;
  gc->StartSequence(&GameController::Damage, 0);
  Frames(60);
  EXPECT_FALSE(gc->GO_EHPBar[1]->activeSelf());
  EXPECT_EQ(gc->iEHPIndex, 0);
  EXPECT_FLOAT_EQ(gc->Sli_EHP[0]->value(), 200);
  // An emptied bar ends the battle only when it is the last one.
  EXPECT_FALSE(gc->bGameStatus);
}

struct RageCase {
  // Victim 1 is her and 0 is the enemy. Damage is in health points; the gains are what each gauge
  // should show, starting from empty.
  int stage, mode, victim, damage, victimGain, attackerGain;
};

// The share is a whole percentage of the victim's full health. The victim gains 3 for each
// percent: 22 of 220 is 10 %, so 30. The attacker's gains fit a quarter of the share with the
// fraction dropped, and 3 as the least: 20 % gives 5, 50 % gives 12, 10 % gives 3.
TEST_F(BattleScene, EveryHitFillsBothGaugesByTheShareOfHealthItTook) {
  const RageCase cases[] = {
      {11, 0, 1, 1, 3, 3},       // 1 of 400: the share truncates to 0 and counts as 1
      {11, 0, 1, 20, 15, 3},     // 20 of 400: 5 %
      {11, 2, 1, 60, 60, 5},     // 60 of 300: 20 %
      {11, 1, 0, 22, 30, 3},     // 22 of the enemy's 220: 10 %
      {11, 1, 1, 175, 100, 12},  // 50 %: a gain past 100 stops at 100
  };
  for (const RageCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage) + " on " + (c.victim ? "her" : "the enemy"));
    GameController* gc = Load(c.stage, c.mode);
    // Called directly, without a hit, so health plays no part and the damage can be any number.
    gc->Rage(c.victim, c.damage);
    EXPECT_EQ(c.victim ? gc->iRage : gc->iERage, c.victimGain);
    EXPECT_EQ(c.victim ? gc->iERage : gc->iRage, c.attackerGain);
    // No frame has run since the call, so the sliders must be set by Rage itself.
    EXPECT_FLOAT_EQ(gc->Sli_Rage->value(), static_cast<float>(gc->iRage));
    EXPECT_FLOAT_EQ(gc->Sli_ERage->value(), static_cast<float>(gc->iERage));
  }
}

TEST_F(BattleScene, RageAtAFinishingMoveFillsOnlyTheVictimAndOpensNothing) {
  GameController* gc = Load(11, 1);
  gc->bSkillSuccess = true;
  gc->iRage = 95;
  gc->Rage(1, 35);  // 10 %: 30 for her, nothing for the enemy, and no episode even at 100
  // 95 + 30 would be 125; the gauge stops at 100.
  EXPECT_EQ(gc->iRage, 100);
  EXPECT_EQ(gc->iERage, 0);
  EXPECT_FALSE(gc->bRage);
  EXPECT_FALSE(app->world().sequences().IsRunning(gc, "SkillReady"));
  // Both full at once: both markers blink.
  gc->bSkillSuccess = false;
  // 98 is close enough for even the attacker's smallest gain to fill the gauge: the enemy goes up
  // by 30 and she by 3, and both stop at 100 in the same call.
  gc->iRage = 98;
  gc->iERage = 98;
  gc->Rage(0, 22);
  EXPECT_EQ(gc->iSkillFlag, 2);
  EXPECT_TRUE(gc->bRage);
}

TEST(SkillTime, TheTimeAllowedFollowsTheBattleAndTheMode) {
  // fSpeed by stage code for Easy, Normal and Hard.
  struct Row {
    int stage;
    // Speed is the share of the time bar used up per second, so the time allowed is 1 / speed.
    // Within a tier it grows by 0.035 per battle in the first and 0.015 in the others, and it
    // falls back where a tier adds an icon: 0.575 in battle 5, 0.345 in battle 6. Normal adds 0.3
    // to Easy, Hard 0.45.
    float speed[3];
  };
  const Row rows[] = {
      {11, {0.435f, 0.735f, 0.885f}},  {21, {0.470f, 0.770f, 0.920f}},  {31, {0.505f, 0.805f, 0.955f}},
      {41, {0.540f, 0.840f, 0.990f}},  {51, {0.575f, 0.875f, 1.025f}},  {61, {0.345f, 0.645f, 0.795f}},
      {71, {0.360f, 0.660f, 0.810f}},  {81, {0.375f, 0.675f, 0.825f}},  {91, {0.390f, 0.690f, 0.840f}},
      {111, {0.315f, 0.615f, 0.765f}}, {131, {0.330f, 0.630f, 0.780f}}, {141, {0.345f, 0.645f, 0.795f}},
  };
  for (const Row& r : rows)
    for (int mode = 0; mode < 3; ++mode) {
      // The tier and the battle number both come from the stage code: 141 is level 2 and battle
      // 12. These are plain functions, so no game is started.
      game::StageTier t = game::TierOf(r.stage);
      EXPECT_NEAR(game::SkillSpeed(t.iLevel, game::BattleNumber(r.stage), mode), r.speed[mode], 1e-5)
          << "stage " << r.stage << " mode " << mode;
    }
  // Hard, battle 5: under a second; Easy, battle 10: about 3.2 seconds.
  EXPECT_LT(1 / game::SkillSpeed(0, 5, 2), 1.0f);
  // 1 / 0.315 is about 3.175.
  EXPECT_NEAR(1 / game::SkillSpeed(2, 10, 0), 3.17f, 0.01f);
}

TEST(StageTiers, TheTierFollowsTheStageCodeWithItsOddEnds) {
  struct Case {
    int stage, level, icons, skip;
  };
  // The codes 59, 60, 109 and 110 belong to no battle in kSetup; they pin down the edges. 60 lies
  // in neither of the first two ranges and so gets the last tier, although 59 is in the first and
  // 61 in the second.
  for (Case c : {Case{11, 0, 4, 5}, Case{59, 0, 4, 5}, Case{60, 2, 6, 7}, Case{61, 1, 5, 6}, Case{109, 1, 5, 6},
                 Case{110, 2, 6, 7}, Case{141, 2, 6, 7}}) {
    game::StageTier t = game::TierOf(c.stage);
    EXPECT_EQ(t.iLevel, c.level) << c.stage;
    EXPECT_EQ(t.iSkillCount, c.icons) << c.stage;
    EXPECT_EQ(t.iSkip, c.skip) << c.stage;
  }
}

namespace game_finishing {

std::string PoseOf(GameController* gc) { return SpriteOf(gc->Img_Enemy->object()); }
// A figure is put far to the right between strikes while staying active, so its position tells
// whether it is in view.
bool Out(eng::Object* o) { return o->localPosition().x >= 999; }

}  // namespace game_finishing

TEST_F(BattleScene, HerFinishingMoveNeverStrikesTheSameSpotOrPoseTwiceInARow) {
  using namespace game_finishing;
  for (int stage : {11, 141}) {
    SCOPED_TRACE(stage);
    GameController* gc = Load(stage, 1);
    Frames(130);  // the fight has begun
    gc->bRage = true;
    gc->iRage = 100;
    // The watch starts from this spot, so a first strike on spot 0 would count as a repeat too.
    const eng::Vec3 entry0{170, 65, 0};
    ASSERT_EQ(gc->GO_Skill->localPosition(), entry0) << "she waits on spot 0";
    eng::Vec3 lastSpot = entry0;
    std::string lastPose = PoseOf(gc);
    gc->StartSequence(&GameController::SkillPrincess);
    std::vector<eng::Vec3> spots;
    std::vector<std::string> poses;
    // The state is sampled once a frame, before the frame is run. The limit of 200 ends the loop
    // if the move never switches its figure off.
    for (int f = 0; f < 200 && gc->GO_Skill->activeSelf(); ++f) {
      // Only changes are recorded, so a strike that repeated a spot or pose would leave no entry.
      // The counts of fifteen below are therefore what proves that nothing repeats.
      if (gc->GO_Skill->localPosition() != lastSpot) spots.push_back(lastSpot = gc->GO_Skill->localPosition());
      if (PoseOf(gc) != lastPose) poses.push_back(lastPose = PoseOf(gc));
      Frames(1);
    }
    // Fifteen strikes, each seen as a move away from the last spot and a change of pose.
    EXPECT_EQ(spots.size(), 15u);
    EXPECT_EQ(poses.size(), 15u);
    for (const std::string& p : poses) EXPECT_NE(p.find("damage"), std::string::npos) << p;
  }
}

TEST_F(BattleScene, TheEnemysMoveAlternatesItsSidesAndNeverRepeatsASpotOnOneSide) {
  using namespace game_finishing;
  // Stage 61 is battle 6, whose opponent has left-side drawings and whose strikes cost more.
  for (int stage : {11, 61}) {
    SCOPED_TRACE(stage);
    GameController* gc = Load(stage, 1);
    Frames(130);
    gc->bRage = true;
    gc->iERage = 100;
    gc->StartSequence(&GameController::SkillEnemy);
    // Checked before any frame runs, so the pose must change at the very start of the sequence.
    EXPECT_EQ(PoseOf(gc), std::string(gc->E_Enemy->sPath) + "09.skill");
    std::string sides;  // R or L per strike
    std::vector<eng::Vec3> right, left;
    // A strike places its figure anew (its scale is drawn anew too), then puts it out of sight.
    eng::Vec3 last1{}, last3{}, scale1{}, scale3{};
    for (int f = 0; f < 200 && gc->GO_SkillE1->activeSelf(); ++f) {
      eng::Object* e1 = gc->GO_SkillE1;
      eng::Object* e3 = gc->GO_SkillE3;
      // The scale is compared as well as the position, so a strike on the same spot is still
      // recorded, and the neighbour checks after the loop can catch it.
      if (!Out(e1) && (e1->localPosition() != last1 || e1->localScale() != scale1)) {
        sides += 'R';
        right.push_back(last1 = e1->localPosition());
        eng::Vec3 sc = scale1 = e1->localScale();
        EXPECT_TRUE(sc.x >= 1 && sc.x <= 2 && sc.y == sc.x) << sc.x;
      }
      if (!Out(e3) && (e3->localPosition() != last3 || e3->localScale() != scale3)) {
        sides += 'L';
        left.push_back(last3 = e3->localPosition());
        eng::Vec3 sc = scale3 = e3->localScale();
        // Drawn mirrored on the left, except for the opponent who has left-side drawings.
        float x = stage == 61 ? sc.x : -sc.x;
        // For stage 11 a scale of (-1.5, 1.5) gives x = 1.5 and passes; for stage 61 both numbers
        // must be positive.
        EXPECT_TRUE(x >= 1 && x <= 2 && sc.y == x) << sc.x;
      }
      Frames(1);
    }
    // Left, right, right, left, five times over: after the first strike each side strikes twice in
    // a row, which is when a spot could repeat. That makes ten strikes on each side.
    EXPECT_EQ(sides, "LRRLLRRLLRRLLRRLLRRL");
    const eng::Vec3 rightEntry0{250, 420, 0};
    ASSERT_FALSE(right.empty());
    // Spot 0 of the right side counts as already used when the move begins. The left side has no
    // such check.
    EXPECT_NE(right.front(), rightEntry0);
    for (std::size_t i = 1; i < right.size(); ++i) EXPECT_NE(right[i], right[i - 1]) << "right strike " << i;
    for (std::size_t i = 1; i < left.size(); ++i) EXPECT_NE(left[i], left[i - 1]) << "left strike " << i;
    // Twenty strikes of 3 (5 in the tier of battle 6).
    EXPECT_EQ(gc->iHP, 350 - 20 * (stage == 61 ? 5 : 3));
  }
}

}  // namespace

// The battle's fixed numbers, written as the game's design tables give them so that a change of
// balance is a change of one row: the set-up by stage code and mode, the hit rates, the fists'
// positions, the skill row's layout, the finishing moves' strike spots and where each battle leads.
// Every battle routine reads its numbers here; nothing else in game/battle holds a balance figure.
#pragma once

#include <array>
#include <string_view>

#include "core/math.h"

namespace game {

// Battles are numbered 1 to 12 in the order of play (`iDifficulty`); 0 means a stage code that is no
// battle, which every table answers with its "other" entry.
inline constexpr int kBattleCount = 12;

// Enemy health: 110 per battle number and one more, in bars of 220 each.
inline constexpr int kHealthPerBar = 220;

// The set-up a stage code implies: the tier, the icons of the skill challenge and how many fights of
// the same scene come before the skip control shows.
struct StageTier {
  int iLevel;
  int iSkillCount;
  int iSkip;
};
StageTier TierOf(int stage);

// The enemy's block time and wind-up (guard window) by mode before the per-battle correction;
// any other mode keeps the controller's first values.
struct EnemyTimings {
  float fDelayEnemyShield;
  float fDelayEnemyReadyTime;
};
inline constexpr std::array<EnemyTimings, 3> kEnemyTimingsByMode{{{0.45f, 1.5f}, {0.35f, 1.2f}, {0.25f, 0.9f}}};
inline constexpr EnemyTimings kEnemyTimingsOther{0.3f, 0.9f};
// Each battle number shortens both by these amounts.
inline constexpr float kShieldStepPerBattle = 0.015f;
inline constexpr float kReadyStepPerBattle = 0.012f;

// The princess's full health by mode (Easy, Normal, Hard; any other mode as Normal).
inline constexpr std::array<int, 3> kPrincessHealthByMode{400, 350, 300};

// Hit rate in percent of a blow by battle number (index 0: not a battle).
inline constexpr std::array<int, kBattleCount + 1> kHitRate{0, 60, 50, 45, 40, 40, 35, 35, 35, 35, 30, 30, 25};
// An ordinary punch in the princess's own turn lands more often.
inline constexpr float kOwnTurnHitFactor = 1.6f;

// Where the fists and guards go, by battle number and kind:
// 0 right hit, 1 left hit, 2 uppercut hit, 3 right blocked, 4 left blocked, 5 right guard,
// 6 left guard, 7 uppercut blocked.
inline constexpr int kPunchKinds = 8;
using PunchRow = std::array<eng::Vec2, kPunchKinds>;
inline constexpr std::array<PunchRow, kBattleCount> kPunchPosition{{
    {{{170, 280}, {-170, 280}, {0, -20}, {190, 135}, {-155, 115}, {230, -80}, {-235, -70}, {80, -100}}},
    {{{195, 250}, {-200, 255}, {20, -20}, {155, 145}, {-180, 155}, {260, -95}, {-250, -90}, {0, -80}}},
    {{{170, 250}, {-170, 250}, {25, -35}, {270, 60}, {-175, 185}, {165, -230}, {-165, -230}, {80, -40}}},
    {{{150, 300}, {-150, 300}, {0, 55}, {205, 175}, {-165, 155}, {220, -65}, {-225, -70}, {140, -40}}},
    {{{180, 200}, {-165, 210}, {0, 5}, {215, 140}, {-230, 110}, {90, 0}, {-150, 0}, {20, -65}}},
    {{{150, 280}, {-150, 290}, {0, -55}, {190, 135}, {-175, 130}, {235, -230}, {-235, -210}, {65, -100}}},
    {{{180, 200}, {-165, 210}, {0, 5}, {215, 140}, {-230, 110}, {90, 0}, {-150, 0}, {20, -65}}},
    {{{170, 280}, {-170, 280}, {0, -20}, {190, 135}, {-155, 115}, {230, -80}, {-235, -70}, {80, -100}}},
    {{{190, 280}, {-130, 265}, {30, -60}, {230, 120}, {-110, 120}, {185, -50}, {-185, -60}, {105, -105}}},
    {{{150, 300}, {-150, 300}, {0, 55}, {205, 175}, {-165, 155}, {220, -65}, {-225, -70}, {140, -40}}},
    {{{180, 250}, {-140, 190}, {0, -5}, {180, 135}, {-190, 175}, {285, -30}, {-265, -40}, {25, -90}}},
    {{{180, 195}, {-195, 205}, {40, -40}, {205, 20}, {-135, 30}, {220, -155}, {-225, -170}, {75, -185}}},
}};

// Where an effect goes relative to the fist or guard that causes it.
inline constexpr eng::Vec2 kSparkUppercutBlocked{-15, 270};
inline constexpr eng::Vec2 kSparkRightBlocked{-200, 20};
inline constexpr eng::Vec2 kSparkLeftBlocked{200, 25};
inline constexpr eng::Vec2 kBurstRightHit{-190, 55};
inline constexpr eng::Vec2 kBurstLeftHit{190, 55};
inline constexpr eng::Vec2 kSparkRightGuard{-55, 180};
inline constexpr eng::Vec2 kSparkLeftGuard{80, 180};

// The skill challenge's row: x of each icon by tier (y from V_SkillIconsPosition).
inline constexpr std::array<std::array<float, 6>, 3> kSkillIconX{{
    {-165, -55, 55, 165, 0, 0},
    {-220, -110, 0, 110, 220, 0},
    {-275, -165, -55, 55, 165, 275},
}};
// Sprite-sheet entries of the three icon kinds (0 right, 1 left, 2 punch), plain and lit.
inline constexpr std::array<int, 3> kSkillIconSprite{31, 33, 35};
inline constexpr std::array<int, 3> kSkillIconLitSprite{32, 34, 36};
inline constexpr int kSpriteComboDigit0 = 11;    // punch combo digits 0–9
inline constexpr int kSpriteCounterDigit0 = 21;  // counter combo digits 0–9
inline constexpr int kSpriteUpButton = 72;
inline constexpr int kSpriteUpButtonLocked = 73;

// Time allowed for the skill challenge: gauge units per second by tier and battle number, then the
// mode's correction.
float SkillSpeed(int iLevel, int iDifficulty, int iMode);

// The finishing moves' strike spots (local x, y).
inline constexpr std::array<eng::Vec2, 5> kPrincessStrikes{
    {{170, 65}, {190, -80}, {235, -300}, {40, -125}, {325, -150}}};
inline constexpr std::array<eng::Vec2, 6> kEnemyStrikes{
    {{250, 420}, {150, 160}, {200, -90}, {-235, 275}, {-150, 110}, {-260, -65}}};
// The princess's strike figure draws its glove this far from its centre.
inline constexpr eng::Vec2 kStrikeGloveOffset{-290, 310};

// The opponent's picture folder by stage code ("" for any other code).
std::string_view EnemyFolder(int stage);
// The ten poses, by state.
inline constexpr std::array<std::string_view, 10> kEnemyPoses{"00.idle",    "01.readyR", "02.readyL",  "03.attackR",
                                                              "04.attackL", "05.shield", "06.damageR", "07.damageL",
                                                              "08.damageU", "09.skill"};

// Where a won battle leads: the after-battle story and the furthest chapter it unlocks.
struct BattleResult {
  int stage;
  std::string_view nextScene;
  int nextStage;
  int maxChapter;
};
const BattleResult* FindBattleResult(int stage);

}  // namespace game

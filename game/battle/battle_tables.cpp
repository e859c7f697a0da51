/*
 * Answers questions about a stage or battle from fixed rows and formulas: its tier, the skill
 * challenge's speed, the opponent's folder and where a win leads. The lookups scan for an exact
 * stage code, so a code without a row gets the empty or null answer.
 */
#include "battle/battle_tables.h"

#include <utility>

namespace game {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 12> kEnemyFolders{{
    {11, "01.Enemy1/"},
    {21, "02.Enemy2/"},
    {31, "03.Enemy3/"},
    {41, "04.Enemy4/"},
    {51, "05.Enemy5/"},
    {61, "06.Enemy6/"},
    {71, "05.Enemy5/"},  // the opponent of stage 51 again
    {81, "07.Enemy7/"},
    {91, "08.Enemy8/"},
    {111, "09.Enemy9/"},
    {131, "10.Enemy10/"},
    {141, "11.Enemy11/"},
}};

constexpr std::array<BattleResult, 12> kBattleResults{{
    {11, "01.Ch1", 12, 2},
    {21, "02.Ch2", 22, 3},
    {31, "03.Ch3", 32, 4},
    {41, "04.Ch4", 42, 5},
    {51, "05.Ch5", 52, 6},
    {61, "06.Ch6", 62, 7},
    {71, "07.Ch7", 72, 8},
    {81, "08.Ch8", 82, 9},
    {91, "09.Ch9", 92, 10},
    {111, "11.Ch11", 112, 12},
    {131, "13.Ch13", 132, 14},
    {141, "14.Ch14", 142, 15},
}};

}  // namespace

StageTier TierOf(int stage) {
  if (stage < 60) return {0, 4, 5};
  if (stage >= 61 && stage <= 109) return {1, 5, 6};
  return {2, 6, 7};  // 60, and 110 and above
}

float SkillSpeed(int iLevel, int iDifficulty, int iMode) {
  float speed = 0;
  if (iLevel == 0)
    speed = 0.7f + 0.035f * static_cast<float>(iDifficulty);
  else if (iLevel == 1)
    speed = 0.63f + 0.015f * static_cast<float>(iDifficulty - 5);
  else
    speed = 0.6f + 0.015f * static_cast<float>(iDifficulty - 9);
  // The mode shifts the tier's figure: battle 1 in tier 0 has 0.735, which drops to 0.435 in mode
  // 0 and rises to 0.885 in mode 2.
  if (iMode == 0) speed += -0.3f;
  if (iMode == 2) speed += 0.15f;
  return speed;
}

std::string_view EnemyFolder(int stage) {
  for (const auto& [code, folder] : kEnemyFolders)
    if (code == stage) return folder;
  return "";
}

// The pointer leads into the constant table, so callers must not free it, and must check for null.
const BattleResult* FindBattleResult(int stage) {
  for (const BattleResult& r : kBattleResults)
    if (r.stage == stage) return &r;
  return nullptr;
}

}  // namespace game

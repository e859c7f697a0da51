/*
 * Answers stage questions by scanning the constant tables for the first match; no match gives
 * null, 0 or an empty view.
 */
#include "state/tables.h"

namespace game {

const StageRow* FindStage(int stage) {
  for (const StageRow& r : kStages)
    if (r.stage == stage) return &r;
  return nullptr;
}

int BattleNumber(int stage) {
  // 111 sits at index 9, so it is battle 10 although its chapter is 11; 112 gives 0.
  for (std::size_t i = 0; i < kBattleStages.size(); ++i)
    if (kBattleStages[i] == stage) return static_cast<int>(i) + 1;
  return 0;
}

std::string_view StoryScene(int chapter) {
  for (const StageRow& r : kStages)
    if (r.chapter == chapter) return r.storyScene;
  return {};
}

}  // namespace game

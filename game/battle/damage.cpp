// Every blow of an ordinary exchange is settled here: the damage by the combos, the battle and the
// mode; the rage it feeds; the health bars that run down after it, the enemy's bar by bar; and the
// outcome when a health reaches 0. The shake and the flash give the hit its feel.
#include <algorithm>

#include "battle/battle_tables.h"
#include "battle/enemy.h"
#include "battle/game_controller.h"
#include "scene/world.h"

namespace game {

namespace {
// lerp(a, b, t) with t limited to 0–1, truncated toward zero as the bars show whole health.
int Approach(int from, int to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * t);
}
}  // namespace

eng::Sequence GameController::Damage(int iParam) {
  const int n = iComboAttack;
  if (n > 10) iComboAttack = 10;
  const int m = std::min(iCounterAttack, 10);
  int g = 0;
  switch (iParam) {
    case 0:
      g = static_cast<int>(static_cast<float>(n) * static_cast<float>(iEHPMAX) / 120.0f) + 5;
      break;
    case 1:
      g = static_cast<int>(static_cast<float>(m) * static_cast<float>(iEHPMAX) / 60.0f) + 5;
      break;
    case 2:
      g = 30 + 2 * iDifficulty;
      break;
    default:
      g = 30 + 6 * m;
      break;
  }
  const bool onPrincess = iParam == 2 || iParam == 3;
  if (onPrincess) {
    if (iLevel >= 1) g = static_cast<int>(static_cast<float>(g) * 1.2f);
    if (iMode == 0)
      g = static_cast<int>(static_cast<float>(g) * 0.7f);
    else if (iMode == 2)
      g = static_cast<int>(static_cast<float>(g) * 1.1f);
  }
  if (iParam == 1 || iParam == 3) {
    iCounterAttack = 0;
    HideCounterDigits();
  }

  if (onPrincess) {
    Rage(1, g);
    ShowFlash();
    int shown = iHP;
    iHP = std::max(0, iHP - g);
    while (iHP < shown) {
      shown = Approach(shown, iHP, world().clock().deltaTime * 5);
      if (Sli_HP) Sli_HP->SetValue(static_cast<float>(shown));
      co_await eng::EndOfFrame{};
    }
    if (Sli_HP) Sli_HP->SetValue(static_cast<float>(iHP));
    if (iHP == 0) StartSequence(&GameController::GameStatus, 0);
    co_return;
  }

  Rage(0, g);
  int shown = iEHP;
  iEHP = std::max(0, iEHP - g);
  while (iEHP < shown) {
    shown = Approach(shown, iEHP, world().clock().deltaTime * 10);
    DrainEnemyBars(shown);
    co_await eng::EndOfFrame{};
  }
  if (iEHP == 0) {
    if (!Sli_EHP.empty() && Sli_EHP[0]) Sli_EHP[0]->SetValue(0);
    StartSequence(&GameController::GameStatus, 1);
  }
}

void GameController::DrainEnemyBars(int shownHealth) {
  // Bar k shows the health above k × 220; a drain never writes a bar below bar 0, even when several
  // overlapping drains pass the last one.
  if (iEHPIndex < 0 || iEHPIndex >= static_cast<int>(Sli_EHP.size())) return;
  eng::Slider* bar = Sli_EHP[static_cast<std::size_t>(iEHPIndex)];
  if (!bar) return;
  bar->SetValue(static_cast<float>(shownHealth - kHealthPerBar * iEHPIndex));
  if (bar->value() > 0) return;
  if (iEHPIndex > 0) {
    if (iEHPIndex < static_cast<int>(GO_EHPBar.size()) && GO_EHPBar[static_cast<std::size_t>(iEHPIndex)])
      GO_EHPBar[static_cast<std::size_t>(iEHPIndex)]->SetActive(false);
    --iEHPIndex;
  } else {
    iEHPIndex = -1;
  }
}

eng::Sequence GameController::Shaking() {
  // Looks only: the jolt draws from the visual random source.
  eng::Random& random = world().visualRandom();
  for (int i = 0; i < 10; ++i) {
    V_EnemyPosition.x = static_cast<float>(random.Range(-100, 100));
    if (E_Enemy) E_Enemy->object()->SetLocalPosition(V_EnemyPosition);
    co_await eng::Seconds{0.01f};
  }
  V_EnemyPosition.x = 0;
  if (E_Enemy) E_Enemy->object()->SetLocalPosition(V_EnemyPosition);
}

void GameController::ShowFlash() {
  if (!GO_Damaged) return;
  // Never more than three flashes a second, however blows fall: a flash that has not run its course
  // (nor a third of a second) is left to run on rather than started again.
  double now = world().clock().unscaledTime;
  if (GO_Damaged->activeSelf() || (lastFlash_ >= 0 && now - lastFlash_ < kFlashMinInterval)) return;
  lastFlash_ = now;
  GO_Damaged->SetActive(true);
}

void GameController::CallbackDisableDamaged() {
  if (GO_Damaged) GO_Damaged->SetActive(false);
}

}  // namespace game

/*
 * Picks one of three endings on contact, testing isBossFail before smallWin, so a boss fail
 * ignores smallWin.
 */
#include "game/track/TriggerFail.h"

#include "game/ads/InGameRewardedPowerupManager.h"
#include "game/common/GameStates.h"
#include "game/enemies/EnemyClassic.h"
#include "game/levels/LevelManager.h"

namespace quiver {

namespace {
bool BossLevel() {
  LevelManager* levels = LevelManager::I();
  return levels && levels->isBossLevel;
}
void CloseBooster() {
  if (InGameRewardedPowerupManager* manager = InGameRewardedPowerupManager::Instance.get()) manager->CloseActiveButton();
}
}  // namespace

void TriggerFail::Fire(engine::Collider*) {
  PlayBump();
  GameStates* states = GameStates::I();
  if (isBossFail) {
    if (BossLevel()) {
      CloseBooster();
      if (EnemyClassic* boss = EnemyClassic::bossInstance.get()) boss->BossAttack();
    }
    // Runs on ordinary levels too: there the delayed ending comes without the attack or the
    // closing of the booster button.
    if (states) states->SmallWinWithDelayBoss(false, bossFailDelay);
    return;
  }
  if (!smallWin) {
    if (states) states->Lose(false);
    return;
  }
  const bool boss = BossLevel();
  if (boss) CloseBooster();
  // On a boss level the first argument is false; without a level manager the level counts as
  // ordinary.
  if (states) states->SmallWin(!boss, true);
}

}  // namespace quiver

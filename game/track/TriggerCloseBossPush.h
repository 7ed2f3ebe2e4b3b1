#pragma once
// Closes the shown in-run booster button when the player reaches it, if a classic boss exists.
#include "game/ads/InGameRewardedPowerupManager.h"
#include "game/enemies/EnemyClassic.h"
#include "game/track/ParentFollowingTrigger.h"

namespace quiver {

class TriggerCloseBossPush : public ParentFollowingTrigger {
 protected:
  void Fire(engine::Collider*) override {
    if (!EnemyClassic::bossInstance) return;
    if (InGameRewardedPowerupManager* manager = InGameRewardedPowerupManager::Instance.get()) manager->CloseActiveButton();
  }
};

}  // namespace quiver

#pragma once
// Shows the boss push-back booster button when the player reaches it, if a classic boss exists.
#include "game/ads/InGameRewardedPowerupManager.h"
#include "game/enemies/EnemyClassic.h"
#include "game/track/ParentFollowingTrigger.h"
#include "game/track/PowerUpSingle.h"

namespace quiver {

class TriggerBossPush : public ParentFollowingTrigger {
 protected:
  void Fire(engine::Collider*) override {
    if (!EnemyClassic::bossInstance) return;
    if (InGameRewardedPowerupManager* manager = InGameRewardedPowerupManager::Instance.get())
      manager->TriggerShowButton(static_cast<int>(PowerUpSingle::PowerUpType::BossPushBack));
  }
};

}  // namespace quiver

/*
 * Pays a gate's CurrentCount into the in-level coins, shows the collect effect where the gate
 * stands, then hands the current line-up's two objects back to the pool.
 */
#include "game/track/PowerupHitMoneyGate.h"

#include <algorithm>

#include "core/pools/ObjectPooler.h"
#include "engine/math/Quaternion.h"
#include "game/economy/CurrencyManager.h"
#include "game/track/PowerUpLineUp.h"

namespace quiver {

void PowerupHitMoneyGate::Grant() {
  if (CurrencyManager* coins = CurrencyManager::I()) {
    int amount = CurrentCount;
    // With a count of -30 and 12 coins earned, max(-30, -12) takes 12; with nothing earned the
    // amount becomes 0 and the currency call is skipped.
    if (amount < 0) amount = std::max(amount, -coins->inGameCoinContainer.currentPreciseCoin);
    if (amount != 0) coins->GainCurrency(true, amount);
  }
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::CollectibleCollect, transform()->position(),
                              engine::Quaternion::identity());
  if (PowerUpLineUp* lineUp = PowerUpLineUp::Current)
    if (ObjectPooler* pool = ObjectPooler::Instance.get()) {
      if (engine::GameObject* old = lineUp->go.get()) pool->ReturnToPool(old);
      if (engine::GameObject* old = lineUp->lastGunParticle.get()) pool->ReturnToPool(old);
    }
}

}  // namespace quiver

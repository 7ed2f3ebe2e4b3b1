/*
 * Turns a touched gift into coins or an arrow. The tier is rolled by CalculateGiftTier at the
 * touch and handed to CreateGiftBullet once the gift piece is gone; that draws between the two
 * outcomes. Both paths tell GiftManager that the reserved cell is done, so the cell can be filled
 * again. Waits go through UtilityRoutines, and without that host the same work runs at once.
 */
#include "game/merge/GiftOpenManager.h"

#include <algorithm>
#include <cmath>

#include "core/base/UtilityRoutines.h"
#include "core/pools/ObjectPooler.h"
#include "core/sound/SoundModule.h"
#include "engine/math/Random.h"
#include "engine/scene/Templates.h"
#include "game/economy/CurrencyManager.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/GiftManager.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/UnlockStatesManager.h"

using namespace engine;

namespace quiver {

int32_t GiftOpenManager::CalculateGiftTier() const {
  BulletLevelController* table = BulletLevelController::I();
  const int32_t s = table ? table->GetCurrentBulletSpawnLevel() : 0;
  UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get();
  // With a top tier of 6 and a constant of 1, a is 5; a spawn tier of 1 and a cap of 3 then give
  // upper 3, so the roll is 1, 2 or 3.
  const int32_t a = (unlocks ? unlocks->maxArrowTier : 0) - decreaseTierConstant;
  // A spawn tier above the gift cap would make an empty range: the gift gives the spawn tier.
  const int32_t upper = a < s ? s : std::max(s, std::min(a, maxGiftArrowTier));
  return Random::Range(s, upper + 1);
}

void GiftOpenManager::CreateGiftBullet(int32_t level, GridElement* gridElement) {
  if (!gridElement) return;
  if (onGiftOpenParticle && gridElement->bulletPosTarget) {
    onGiftOpenParticle->transform()->SetPosition(gridElement->bulletPosTarget->position());
    onGiftOpenParticle->SetActive(false);
    onGiftOpenParticle->SetActive(true);
  }
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::GiftOpen, 1.f);
  const int32_t r = Random::Range(0, 100);
  // The share x 100 reaching the draw: 21 of the 100 draws at 0.2.
  if (moneyPossibility * 100.f >= static_cast<float>(r)) {
    SpawnGiftMoney(gridElement);
    return;
  }
  Ref<GridElement> cell(gridElement);
  auto open = [cell, level] {
    if (!cell) return;
    // The cell can be filled during the 0.12 s wait, so it is looked at again here. The
    // reservation ends on the next line whether or not an arrow was placed.
    if (cell->column && !cell->currentBullet) cell->column->TryToSpawn(level, cell->rowIndex);
    if (GiftManager* gifts = GiftManager::I()) gifts->ArrowSpawnCompleted(cell.get());
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(0.12f, open);
  else
    open();
}

void GiftOpenManager::SpawnGiftMoney(GridElement* gridElement) {
  if (!gridElement) return;
  // Stores -1 and refreshes the column, so the cell counts as empty before its reservation ends.
  gridElement->SetCurrentBullet(nullptr);
  if (GiftManager* gifts = GiftManager::I()) gifts->ArrowSpawnCompleted(gridElement);
  const Vector3 center = gridElement->transform()->position() + Vector3{0.f, 0.3f, 0.f};
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::Poof1, center, Quaternion::identity());
  const int32_t amount = static_cast<int32_t>(std::nearbyint(Random::Range(moneyRange.x, moneyRange.y)));
  // The division drops the rest: an amount of 750 at 100 per pickup gives 7 pickups, 700 coins in
  // all. A moneyPerMesh of 0 gives none instead of dividing by zero.
  const int32_t count = moneyPerMesh > 0 ? amount / moneyPerMesh : 0;
  Ref<GiftOpenManager> self(this);
  for (int32_t i = 0; i < count; ++i) {
    auto spawn = [self, center] {
      if (self) self->MoneySpawn(center);
    };
    if (UtilityRoutines* host = UtilityRoutines::I())
      host->DelayedCall(0.05f * static_cast<float>(i) + 0.0001f, spawn);
    else
      spawn();
  }
}

void GiftOpenManager::MoneySpawn(Vector3 spawnCenter) {
  const Vector2 u = Random::insideUnitCircle();
  const Vector3 at = spawnCenter + Vector3{u.x * randomCreationRadius, u.y * randomCreationRadius, 0.f};
  if (!coinPickupTemplate.empty() && Templates::Has(coinPickupTemplate))
    if (GameObject* coin = Templates::Instantiate(coinPickupTemplate, at, Random::Default().NextRotation()))
      Object::Destroy(coin, 0.6f);
  // Copied so that the payment 0.6 s later does not depend on this object still existing.
  const int32_t worth = moneyPerMesh;
  // The pickup pays when it reaches the coin display.
  auto pay = [worth] {
    if (CurrencyManager* coins = CurrencyManager::I()) coins->GainCurrency(false, worth);
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(0.6f, pay);
  else
    pay();
}

}  // namespace quiver

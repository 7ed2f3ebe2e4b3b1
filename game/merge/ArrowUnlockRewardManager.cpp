/*
 * Works out which arrow a new tier earns and hands out the bonus as a timed sequence. GiveRewards
 * starts one routine, which puts the arrow on the GridMerge board, pauses, then shows gift pickups
 * and credits each through a delayed call to GiftManager.
 */
#include "game/merge/ArrowUnlockRewardManager.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "core/pools/ObjectPooler.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/GiftManager.h"
#include "game/merge/GridMerge.h"
#include "game/merge/UnlockStatesManager.h"

using namespace engine;

namespace quiver {

int32_t ArrowUnlockRewardManager::CalculateRewardArrowTier() const {
  BulletLevelController* table = BulletLevelController::I();
  const int32_t s = table ? table->GetCurrentBulletSpawnLevel() : 0;
  UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get();
  const int32_t a = (unlocks ? unlocks->maxArrowTier : 0) - decreaseTierConstant;
  // With a constant of 2, a cap of 10 and spawn level 3, a top tier of 7 gives 5, a top tier of 4
  // gives 3 because 2 is below the spawn level, and 14 gives 10.
  return a < s ? s : std::min(a, maxGiftArrowTier);
}

void ArrowUnlockRewardManager::GiveRewards() {
  // A call during a running reward is dropped, not queued.
  if (giveRewardsRoutine.IsRunning()) return;
  giveRewardsRoutine = StartRoutine(Rewards(Ref<ArrowUnlockRewardManager>(this)), "ArrowUnlockReward");
}

Routine ArrowUnlockRewardManager::Rewards(Ref<ArrowUnlockRewardManager> self) {
  co_await NextFrame{};
  if (!self) co_return;
  if (GridMerge* board = GridMerge::I()) {
    board->UpdateBuyReady();
    // Paid by the watched advertisement: no coins are taken.
    board->SpawnArrowInLevel(self->CalculateRewardArrowTier());
  }
  co_await WaitForSeconds{self->delayBetweenArrowAndGift};
  if (!self) co_return;
  Vector3 point = self->transform()->position();
  // Five units in front of the camera, or this object's own position when there is no camera.
  if (Camera* cam = Camera::main()) point = cam->transform()->position() + cam->transform()->forward() * 5.f;
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::Poof1, point, Quaternion::identity());
  UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get();
  self->giftCountToGive = unlocks && unlocks->maxArrowTier % 3 == 0 ? 2 : 1;
  // Two gifts at one per pickup make two pickups. The test avoids dividing by zero, and a
  // giftPerMesh of 0 gives none.
  const int32_t pickups = self->giftPerMesh > 0 ? self->giftCountToGive / self->giftPerMesh : 0;
  for (int32_t i = 0; i < pickups; ++i) {
    if (i > 0) {
      co_await WaitForSeconds{0.05f};
      if (!self) co_return;
    }
    const Vector2 u = Random::insideUnitCircle();
    const Vector3 at = point + Vector3{u.x, u.y, 0.f} * self->randomCreationRadius;
    if (!self->giftPickupTemplate.empty() && Templates::Has(self->giftPickupTemplate))
      if (GameObject* pickup = Templates::Instantiate(self->giftPickupTemplate, at, Random::rotation()))
        Object::Destroy(pickup, 0.6f);
    // Copied so that the delayed call needs nothing from this object, which may be gone by then.
    // The gift is credited even if no pickup could be shown.
    const int32_t worth = self->giftPerMesh;
    // The pickup adds its gift when it reaches the gift counter.
    if (UtilityRoutines* host = UtilityRoutines::I())
      host->DelayedCall(0.6f, [worth] {
        if (GiftManager* gifts = GiftManager::I()) gifts->GainGift(false, worth);
      });
  }
}

}  // namespace quiver

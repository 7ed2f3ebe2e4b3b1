/*
 * Decides whether the board-filling offer may appear and which tier it uses. CheckConditions
 * stores the tier in level2fill and lights the matching picture; OnRewardGranted passes that
 * stored value to the board, so the check has to run before the grant.
 */
#include "game/rewards/FillWithArrowRewardedOfferSpecifics.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/merge/BulletSpawnLevelController.h"
#include "game/merge/GridMerge.h"
#include "game/merge/UnlockStatesManager.h"

namespace quiver {

// With the header's defaults and spawn level 1, highest tier 2 gives a = 0, below f = 1, so 1;
// tier 4 gives 2; tier 7 gives a = 5, capped to 3.
int FillWithArrowRewardedOfferSpecifics::TierToFill(int spawnLevel, int maxTier) const {
  if (onlyLevel2) return std::max(1, spawnLevel);
  const int f = std::max(minFillLevel, spawnLevel);
  const int a = maxTier - arrowLevelOffset;
  return a < f ? f : std::min(a, maxFillLevel);
}

bool FillWithArrowRewardedOfferSpecifics::CheckConditions() {
  UnlockStatesManager* unlocks = UnlockStatesManager::Instance.get();
  playerArrowLevel = unlocks ? unlocks->maxArrowTier : 0;
  if (playerArrowLevel < arrowLevelTreshold) return false;
  BulletSpawnLevelController* spawns = BulletSpawnLevelController::Instance.get();
  const int spawnLevel = spawns ? spawns->GetCurrentSpawnProfile().spawnLevel : 0;
  level2fill = TierToFill(spawnLevel, playerArrowLevel);
  if (!onlyLevel2)
    for (size_t i = 0; i < arrowImages.size(); ++i)
      if (engine::GameObject* image = arrowImages[i].get()) image->SetActive(static_cast<int>(i) + 1 == level2fill);
  return true;
}

void FillWithArrowRewardedOfferSpecifics::OnRewardGranted() {
  if (GridMerge* board = GridMerge::I())
    board->FillWithLevel(level2fill);
  else
    engine::Log::Warning("FillWithArrowRewardedOfferSpecifics: no merge board to fill");
}

}  // namespace quiver

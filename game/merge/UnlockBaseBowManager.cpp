/*
 * Decides whether the base bow can still rise and carries out the raise. CheckConditions reads the
 * stored index into currentBaseGunIndex, which IncreaseBaseGunIndex later uses to pick the
 * picture, so the check has to come first.
 */
#include "game/merge/UnlockBaseBowManager.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GameStates.h"
#include "game/merge/MergeGunController.h"

using namespace engine;

namespace quiver {

bool UnlockBaseBowManager::CheckConditions() {
  currentBaseGunIndex = PlayerPrefs::GetInt(MergeGunController::kBaseGunIndexKey, 0);
  int32_t top = maxBaseBowLevel;
  // A bow list shorter than the designed top would make every chest "raise" a capped index.
  if (MergeGunController* guns = MergeGunController::I(); guns && !guns->mergeGuns.empty())
    top = std::min(top, static_cast<int32_t>(guns->mergeGuns.size()) - 1);
  // With a maximum of 7 and five bows, top is 4: index 3 can still rise, index 4 cannot.
  return currentBaseGunIndex < top;
}

void UnlockBaseBowManager::IncreaseBaseGunIndex() {
  if (MergeGunController* guns = MergeGunController::I()) guns->IncreaseBaseGunIndex();
  // The index is raised even without a panel, but then the game state is not told to wait.
  if (!postUpgradePanel) return;
  if (currentBaseGunIndex < maxBaseBowLevel && !postUpgradeBowImages.empty()) {
    for (size_t i = 0; i < postUpgradeBowImages.size(); ++i)
      if (postUpgradeBowImages[i]) postUpgradeBowImages[i]->SetActive(static_cast<int32_t>(i) == currentBaseGunIndex);
  }
  postUpgradePanel->SetActive(true);
  if (GameStates* states = GameStates::I()) states->WaitForChest();
  // Makes the closing of the after-bow panel send the won level on.
  if (PostNewBowRewarded* after = postNewBowRewarded.get()) after->isOnTresure = true;
}

}  // namespace quiver

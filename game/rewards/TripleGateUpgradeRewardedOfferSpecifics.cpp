/*
 * Offers one more step of a stored door boost while it is below the maximum, picks the image for
 * the current step, and on reward stores the step before upgrading the doors already in the level.
 */
#include "game/rewards/TripleGateUpgradeRewardedOfferSpecifics.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "game/track/ProgressedPowerupDoorHolder.h"

namespace quiver {

bool TripleGateUpgradeRewardedOfferSpecifics::CheckConditions() {
  doorLevelBoost = engine::PlayerPrefs::GetInt(ProgressedPowerupDoorHolder::dartDoorLevelBoostData, 0);
  if (doorLevelBoost >= maxDoorLevelBoost) return false;
  if (!offerImages.empty()) {
    // The step is clamped to the images: with two of them, boost 1 shows index 1 and boost 4 also
    // shows index 1.
    const size_t shown = std::min(static_cast<size_t>(std::max(doorLevelBoost, 0)), offerImages.size() - 1);
    for (size_t i = 0; i < offerImages.size(); ++i)
      if (engine::GameObject* image = offerImages[i].get()) image->SetActive(i == shown);
  }
  return true;
}

void TripleGateUpgradeRewardedOfferSpecifics::OnRewardGranted() {
  // Read from storage again, because doorLevelBoost holds the value of the last check.
  const int boost = engine::PlayerPrefs::GetInt(ProgressedPowerupDoorHolder::dartDoorLevelBoostData, 0) + 1;
  engine::PlayerPrefs::SetInt(ProgressedPowerupDoorHolder::dartDoorLevelBoostData, boost);
  if (ProgressedPowerupDoorHolder* doors = ProgressedPowerupDoorHolder::Instance.get()) doors->UpgradeDoorsInLevel();
}

}  // namespace quiver

/*
 * Reads the stored base bow index straight from the preferences, so the check needs no
 * MergeGunController, and sets the pictures before any reward is granted. The grant raises the
 * index through the controller.
 */
#include "game/rewards/MinBowUpgradeRewardedOfferSpecifics.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/merge/MergeGunController.h"

namespace quiver {
namespace {

// An index outside the list matches no picture and so hides them all; empty entries are skipped
// but keep their position.
void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& images, int index) {
  for (size_t i = 0; i < images.size(); ++i)
    if (engine::GameObject* image = images[i].get()) image->SetActive(static_cast<int>(i) == index);
}

}  // namespace

bool MinBowUpgradeRewardedOfferSpecifics::CheckConditions() {
  const int s = engine::PlayerPrefs::GetInt(MergeGunController::kBaseGunIndexKey, 0);
  // A missing key reads as 0; with the default limit of 4, indices 0 to 3 pass.
  if (s >= maxBaseBowLevel) return false;
  ShowOnly(bowImages, s);
  if (postUpgradePanel && !postUpgradeBowImages.empty()) ShowOnly(postUpgradeBowImages, s);
  return true;
}

void MinBowUpgradeRewardedOfferSpecifics::OnRewardGranted() {
  if (MergeGunController* guns = MergeGunController::I())
    guns->IncreaseBaseGunIndex();
  else
    engine::Log::Warning("MinBowUpgradeRewardedOfferSpecifics: no bow meter; the base bow stays");
  if (engine::GameObject* panel = postUpgradePanel.get()) panel->SetActive(true);
}

}  // namespace quiver

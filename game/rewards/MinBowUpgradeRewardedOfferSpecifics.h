#pragma once
// The offer that raises the stored base bow, up to maxBaseBowLevel, with the bow it raises from on
// its popup and on the panel shown after it.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/rewards/RewardedOfferPopupSpecifics.h"

namespace quiver {

class MinBowUpgradeRewardedOfferSpecifics : public RewardedOfferPopupSpecifics {
 public:
  int maxBaseBowLevel = 4;
  std::vector<engine::Ref<engine::GameObject>> bowImages;
  engine::Ref<engine::GameObject> postUpgradePanel;  // optional
  std::vector<engine::Ref<engine::GameObject>> postUpgradeBowImages;

  bool CheckConditions() override;
  void OnRewardGranted() override;
};

}  // namespace quiver

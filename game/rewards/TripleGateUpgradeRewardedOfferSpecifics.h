#pragma once
// The offer that strengthens the triple power-up door, up to maxDoorLevelBoost steps.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/rewards/RewardedOfferPopupSpecifics.h"

namespace quiver {

class TripleGateUpgradeRewardedOfferSpecifics : public RewardedOfferPopupSpecifics {
 public:
  int maxDoorLevelBoost = 2;
  int doorLevelBoost = 0;
  std::vector<engine::Ref<engine::GameObject>> offerImages;  // one per boost step

  bool CheckConditions() override;
  void OnRewardGranted() override;
};

}  // namespace quiver

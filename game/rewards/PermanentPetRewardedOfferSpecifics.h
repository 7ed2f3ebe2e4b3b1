#pragma once
// The offer of the permanent pet; gone for good once the pet is stored as unlocked.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/rewards/RewardedOfferPopupSpecifics.h"

namespace quiver {

class PermanentPetRewardedOfferSpecifics : public RewardedOfferPopupSpecifics {
 public:
  engine::Ref<engine::GameObject> postUpgradePanel;  // optional

  bool CheckConditions() override;
  void OnRewardGranted() override;
};

}  // namespace quiver

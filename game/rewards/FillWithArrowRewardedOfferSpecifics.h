#pragma once
// The offer that fills the board with arrows of one tier, chosen from the highest tier ever made.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/rewards/RewardedOfferPopupSpecifics.h"

namespace quiver {

class FillWithArrowRewardedOfferSpecifics : public RewardedOfferPopupSpecifics {
 public:
  int arrowLevelTreshold = 1;
  int minFillLevel = 1;
  int maxFillLevel = 3;
  int arrowLevelOffset = 2;
  int playerArrowLevel = 0;
  int level2fill = 1;
  std::vector<engine::Ref<engine::GameObject>> arrowImages;  // one per tier, tier 1 first
  bool onlyLevel2 = false;

  bool CheckConditions() override;
  void OnRewardGranted() override;

  // The tier to fill for spawn level `spawnLevel` and highest tier `maxTier`.
  int TierToFill(int spawnLevel, int maxTier) const;
};

}  // namespace quiver

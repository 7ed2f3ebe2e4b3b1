#pragma once
// The offer that raises the slot machine's jackpot chance, once a column buff is unlocked.
#include "game/rewards/RewardedOfferPopupSpecifics.h"

namespace quiver {

class JackpotPossiblityUpgradeRewardedOfferSpecifics : public RewardedOfferPopupSpecifics {
 public:
  bool CheckConditions() override;
  void OnRewardGranted() override;
};

}  // namespace quiver

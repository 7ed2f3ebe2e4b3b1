#pragma once
// The offer that raises the bonus money paid with every coin gain.
#include "game/rewards/RewardedOfferPopupSpecifics.h"

namespace quiver {

class MoneyRewardUpgradeRewardedOfferSpecifics : public RewardedOfferPopupSpecifics {
 public:
  bool CheckConditions() override;
  void OnRewardGranted() override;
};

}  // namespace quiver

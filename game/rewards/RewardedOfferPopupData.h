#pragma once
// One offer of the offer manager, in its priority order.
#include <string>

#include "engine/scene/Ref.h"
#include "game/rewards/RewardedOfferPopup.h"

namespace quiver {

struct RewardedOfferPopupData {
  std::string name;  // key of its stored last use and of the rotation
  int minLevel = 0;
  bool isUsed = false;
  bool singleUseOffer = false;  // with isUsed: never offered again
  engine::Ref<RewardedOfferPopup> offerPopup;
  bool guarteedAtMinLevel = false;
};

}  // namespace quiver

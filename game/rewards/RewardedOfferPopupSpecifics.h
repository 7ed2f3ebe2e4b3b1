#pragma once
// The behaviour of one rewarded offer beside its popup: whether it is eligible now (and its look
// for this time), and what it grants.
#include "engine/scene/Behaviour.h"

namespace quiver {

class RewardedOfferPopupSpecifics : public engine::Behaviour {
 public:
  // Eligible now; may also prepare the offer's look.
  virtual bool CheckConditions() { return true; }
  virtual void OnRewardGranted() {}
  virtual void OnPopupShowSpecific() {}
};

}  // namespace quiver

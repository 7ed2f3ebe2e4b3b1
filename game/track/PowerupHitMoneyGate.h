#pragma once
// The money gate: counted like the fire-rate gate, but passing it pays its number in in-level
// coins. It takes no colour from a fire-rate pair.
#include "game/track/PowerUpHitFireRateGate.h"

namespace quiver {

class PowerupHitMoneyGate : public PowerUpHitFireRateGate {
 protected:
  bool TakesPairColour() const override { return false; }
  // A negative count takes coins away, but never more than the level has paid so far.
  void Grant() override;
};

}  // namespace quiver

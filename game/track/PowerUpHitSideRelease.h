#pragma once
// A block that sends its power-up flying to the player when it dies, then goes.
#include "core/base/UtilityRoutines.h"
#include "engine/scene/Object.h"
#include "game/track/PowerUpHitSide.h"
#include "game/track/PowerUpSingle.h"

namespace quiver {

class PowerUpHitSideRelease : public PowerUpHitSide {
 public:
  engine::Ref<PowerUpSingle> powerUp;

  void Activate() override {
    if (PowerUpSingle* single = powerUp.get()) single->GoTowardsPlayer();
    engine::Ref<engine::GameObject> self(gameObject());
    auto destroy = [self] {
      if (self) engine::Object::Destroy(self.get());
    };
    if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(0.02f, CustomDelegate(this, destroy));
    else destroy();
  }
};

}  // namespace quiver

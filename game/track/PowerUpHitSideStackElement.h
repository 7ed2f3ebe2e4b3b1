#pragma once
// A block that reports its death once (to its box stack) and runs its death effects.
#include <functional>

#include "core/modules/EffectModulesContainer.h"
#include "game/track/PowerUpHitSide.h"

namespace quiver {

class PowerUpHitSideStackElement : public PowerUpHitSide {
 public:
  EffectModulesContainer onActivateModules;
  std::function<void(PowerUpHitSideStackElement*)> onActivateOneTime;

  void Activate() override {
    if (onActivateOneTime) {
      auto once = std::move(onActivateOneTime);
      onActivateOneTime = nullptr;
      once(this);
    }
    onActivateModules.Activate(false);
  }
};

}  // namespace quiver

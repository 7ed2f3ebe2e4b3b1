#pragma once
// A stack of blocks that rewards the player once all of them are dead.
#include <vector>

#include "core/modules/EffectModulesContainer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/track/PowerUpHitSideStackElement.h"
#include "game/track/PowerUpSingle.h"

namespace quiver {

class BoxStack : public engine::Behaviour {
 public:
  std::vector<engine::Ref<PowerUpHitSideStackElement>> elements;
  EffectModulesContainer onStackDestroyedModules;
  engine::Ref<PowerUpSingle> powerUpOnDestroyed;
  std::vector<engine::Ref<PowerUpHitSideStackElement>> aliveElements;

  bool IsDestroyed() const { return isDestroyed_; }
  void ElementDied(PowerUpHitSideStackElement* element);

 protected:
  void Start() override;

 private:
  void AllDead();
  bool isDestroyed_ = false;
};

}  // namespace quiver

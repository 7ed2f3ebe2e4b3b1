#pragma once
// Stops a gate mover when the player reaches it.
#include "engine/scene/Ref.h"
#include "game/track/GateMover.h"
#include "game/track/PlayerTrigger.h"

namespace quiver {

class GateStopper : public PlayerTrigger {
 public:
  engine::Ref<GateMover> gateMover;

  void ActivateTrigger() {
    if (GateMover* mover = gateMover.get()) mover->StopMovement();
  }

 protected:
  void Fire(engine::Collider*) override { ActivateTrigger(); }
};

}  // namespace quiver

#pragma once
// Base of the player-gated track triggers: the player's first contact, while active, fires it.
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/track/TrackServices.h"

namespace quiver {

class PlayerTrigger : public engine::Behaviour {
 public:
  bool IsActive = true;
  bool used = false;

  void OnTriggerEnter(engine::Collider* other) override {
    if (!IsActive || used || !other) return;
    if (!engine::LayerMask::Contains(TrackServices::Variables().playerLayer, other->gameObject()->layer())) return;
    used = true;
    Fire(other);
  }

 protected:
  virtual void Fire(engine::Collider* other) = 0;
};

}  // namespace quiver

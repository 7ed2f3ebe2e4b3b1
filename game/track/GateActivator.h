#pragma once
// A trigger ahead of the player: a gate that enters it starts counting hits and can be collected.
// The switch is never cleared.
#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace quiver {

class GateActivator : public engine::Behaviour {
 public:
  int32_t targetLayerMask = 0;  // layers of the gates' colliders

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace quiver

#pragma once
// The track trigger that starts the run when the player reaches it.
#include "engine/scene/Behaviour.h"

namespace quiver {

class InGameTrigger : public engine::Behaviour {
 public:
  int targetLayerMask = 0;
  bool didActivate = false;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace quiver

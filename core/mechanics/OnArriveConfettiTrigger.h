#pragma once
// Switches an object on (the level-end confetti) the first time something of the chosen layers
// enters its trigger.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class OnArriveConfettiTrigger : public engine::Behaviour {
 public:
  bool didActivate = false;
  int targetLayerMask = 0;
  engine::Ref<engine::GameObject> objectToActivate;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace quiver

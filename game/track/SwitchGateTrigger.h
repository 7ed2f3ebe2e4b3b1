#pragma once
// A pad that makes two gates swap places in front of the player, passing each other on arcs.
#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "game/track/InteractionTrigger.h"

namespace quiver {

class SwitchGateTrigger : public InteractionTrigger {
 public:
  engine::Ref<engine::Transform> gate1;
  engine::Ref<engine::Transform> gate2;
  float switchDuration = 0.3f;
  float zMovement = 0.5f;  // depth of the arcs: at most zMovement / 4 off the straight line
  engine::Ref<engine::Animator> anim;

  void SetGates(engine::Transform* first, engine::Transform* second) {
    gate1 = engine::Ref<engine::Transform>(first);
    gate2 = engine::Ref<engine::Transform>(second);
  }
  void ActivateTrigger() override;

 private:
  engine::Routine Switch();
};

}  // namespace quiver

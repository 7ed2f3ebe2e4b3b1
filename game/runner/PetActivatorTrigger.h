#pragma once
// The pet pickup on the track: the player's first contact hides its model and activates the pet for
// the level. Once the pet is permanent the pickup removes itself at start.
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class PetActivatorTrigger : public engine::Behaviour {
 public:
  bool IsActive = true;
  bool used = false;
  engine::Ref<engine::GameObject> petModel;  // the pickup's model on the track

  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Start() override;
};

}  // namespace quiver

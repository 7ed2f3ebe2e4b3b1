#pragma once
// Base of the one-use pads the player runs over: the player's first contact activates the pad,
// restarts its effects and plays the buff-place sound.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class InteractionTrigger : public engine::Behaviour {
 public:
  bool used = false;
  bool IsActive = true;
  std::vector<engine::Ref<engine::GameObject>> onActivateParticles;

  virtual void ActivateTrigger() {}
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace quiver

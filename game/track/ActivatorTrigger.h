#pragma once
// A one-shot volume on the track: the player's first contact shows a set of objects.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class ActivatorTrigger : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> objectsToActivate;
  bool IsActive = true;  // while false the player is ignored
  bool used = false;     // set on the first counted contact

  void OnTriggerEnter(engine::Collider* other) override;
  // Shows every object that exists; also bound to level-piece events.
  void ActivateTrigger();
};

}  // namespace quiver

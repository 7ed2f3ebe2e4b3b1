#pragma once
// The track trigger that starts the shooting phase and sets the player's speed there.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class IEnemyGroup;

class PlayerSpeedTrigger : public engine::Behaviour {
 public:
  int targetLayerMask = 0;
  float targetSpeed = 2.f;
  IEnemyGroup* enemyGroupToCheck = nullptr;  // nothing more when it is all dead
  IEnemyGroup* groupToActivate = nullptr;    // passed to the shooting phase
  bool isTutorial = false;
  bool didActivate = false;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace quiver

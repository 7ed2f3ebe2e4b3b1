#pragma once
// The walk input of a puppet enemy's character controller: steers it at the player's position on
// the track, stops near it and starts again a little farther out.
#include "engine/puppet/WalkToTargetController.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EnemyBase;

class EnemyWalkInput : public engine::Behaviour {
 public:
  float stoppingDistance = 0.5f;  // stop distance while moving
  float stoppingThreshold = 1.5f;  // factor on the stop distance while standing
  float moveSpeedNormal = 0.8f;    // length of the move input
  engine::Ref<engine::WalkToTargetController> controller;
  // Its frost slows the walk like any enemy's (the speed factor of a freeze).
  engine::Ref<EnemyBase> enemy;

  bool IsMoving() const { return isMoving_; }
  void StartMoving() { isMoving_ = true; }
  void Die() { isMoving_ = false; }
  void SetPushedBack(bool to);

 protected:
  void Update() override;

 private:
  bool isMoving_ = false;
};

}  // namespace quiver

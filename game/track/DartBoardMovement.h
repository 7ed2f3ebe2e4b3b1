#pragma once
// Swings a dartboard from side to side around its start while its mesh spins.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class DartBoardMovement : public engine::Behaviour {
 public:
  float moveSpeed = 2.f;
  float rotateSpeed = 180.f;
  float movementRange = 5.f;
  engine::Ref<engine::Transform> targetMesh;
  bool isMoving = true;
  float dartMoveDelay = 0.f;
  int currentDirection = 1;
  float movementAmount = 0.f;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace quiver

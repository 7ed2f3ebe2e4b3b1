#pragma once
// Collects the boards of one or more one-hit dart columns: sends each along the belt to the door
// station ahead, where it hands over a fixed charge, and counts the used-up columns.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class BulletInGame;
class ProgressedPowerupDoorHolder;

class OneHitDartsHolder : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> onCollectTargetPositionReferance;
  engine::Ref<engine::Transform> onCollectStartPositionReferance;
  engine::Ref<ProgressedPowerupDoorHolder> progressedPowerupDoorHolder;
  bool autofindDoorHolder = true;
  bool isCompleted = false;
  engine::Ref<engine::GameObject> checkmark;  // shown once every column is used up
  float speedInConveyorBelt = 8.f;
  int32_t amountPerBoard = 10;
  float startPositionYOffset = 1.5f;
  float jumpToBantDuration = 0.4f;
  engine::Ref<engine::GameObject> hopTrigger;
  int32_t completedCount = 0;
  int32_t columnCount = 0;  // columns registered with this holder

  void SendDartboard(engine::Transform* board, BulletInGame* arrow);
  void ColumnCompleted();

 protected:
  void Start() override;
};

}  // namespace quiver

#pragma once
// A named place for the camera's body, put in levels. Registers with the rig at creation.
#include "core/camera/CameraBaseTargetType.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class CameraBaseTargetHolder : public engine::Behaviour {
 public:
  CameraBaseTargetType type = CameraBaseTargetType::InGame;
  engine::Ref<engine::Transform> baseTarget;  // what the base follower should follow
  bool saveOffsetAtActivation = false;
  engine::Ref<engine::Transform> targetT;  // what baseTarget is carried along with
  bool isActive = false;                   // never turned off again once activated
  engine::Vector3 offset;

  // Keeps baseTarget's distance to targetT (with saveOffsetAtActivation) from now on, and
  // restarts this object (deactivated and reactivated at once).
  void Activate();

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace quiver

#pragma once
// A named place for the camera to look at, put in levels. Registers with the rig at creation.
#include "core/camera/CameraLookTargetType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class CameraLookTargetHolder : public engine::Behaviour {
 public:
  CameraLookTargetType type = CameraLookTargetType::InGame;
  engine::Ref<engine::Transform> lookTarget;

 protected:
  void Awake() override;
};

}  // namespace quiver

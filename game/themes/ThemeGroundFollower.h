#pragma once
// Keeps a ground object under its target: only the forward coordinate follows, critically damped.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class ThemeGroundFollower : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> followTarget;
  float smoothDampTime = 0.5f;  // seconds
  engine::Vector3 dampVelocity;

  void SetSmoothDampTime(float newSmoothDampTime) { smoothDampTime = newSmoothDampTime; }

 protected:
  void Update() override;
};

}  // namespace quiver

#pragma once
// Follows only the depth axis (z) of a target, at the distance it had when first active.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class ZFollower : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> followTarget;
  engine::Vector3 offset;  // own position - target position, taken when first active
  bool isActive = false;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace quiver

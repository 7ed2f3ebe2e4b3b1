#pragma once
// Makes the pet trail the object it was placed under: it leaves its parent at start and follows
// the parent's position at the offset it had, smoothed by a critically damped spring.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class PetFollower : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> followTarget;  // the parent at start
  engine::Vector3 followOffset;                 // world offset from the target at start
  float followLatency = 0.05f;                  // seconds of smoothing
  engine::Vector3 dampVel;                      // the spring's velocity

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace quiver

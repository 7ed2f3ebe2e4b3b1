#pragma once
// Developer tool: an arrow from the camera that hits a puppet muscle like a real arrow (and the
// ragdoll boss's muscle hit) and stays stuck in it.
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class CamArrow : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Transform> arrowParent;
  engine::Vector3 arrowParentStuckLocalPos;
  float arrowParentStuckLocalPosDuration = 0.4f;
  int layers = ~0;
  float unpin = 5.f;
  float force = 1500.f;
  bool isStuck = false;

  void Initialize(engine::Vector3 newVelocity);
  void OnHit(const engine::Collision& collision);

 protected:
  void Start() override;

 private:
  engine::Routine StuckPose();
  engine::RoutineHandle stuckRoutine_;
};

}  // namespace quiver

#pragma once
// Moves a wall to a local position over a duration, eased by a curve, in physics steps.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "game/track/LayerTrigger.h"

namespace quiver {

class TriggerMoveYWall : public LayerTrigger {
 public:
  engine::Ref<engine::Transform> wall;
  engine::Vector3 wallLocalTargetPos;
  float duration = 0.7f;
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

 protected:
  void Fire(engine::Collider* other) override;

 private:
  engine::Routine Move();
};

}  // namespace quiver

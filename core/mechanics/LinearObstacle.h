#pragma once
// A rigid body that shuttles between its first position and that position + an offset, one tour
// after another, for as long as it exists.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {
class Rigidbody;
}

namespace quiver {

class LinearObstacle : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rigidbodyToMove;
  engine::Vector3 offsetPointFromObject;
  float moveDurationEachTour = 5.f;  // seconds
  float moveDelayEachTour = 0.f;     // seconds
  engine::Ease moveEase = engine::Ease::Linear;
  bool shouldDelayStartRandomly = false;
  engine::Vector2 minMaxStartingDelayAddition;  // bounds of a random extra first delay, either order
  bool isFirstTour = true;
  bool isRewinding = false;

  // Starts the next tour (and the ones after it).
  void Move();

 protected:
  void Start() override;

 private:
  static engine::Routine Tours(engine::Ref<LinearObstacle> self);
  engine::RoutineHandle tours_;
};

}  // namespace quiver

#pragma once
// A rigid body that shuttles between its first position and that position + an offset, one
// rigid-body move tween (in physics steps) a tour, for as long as it exists.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenRef.h"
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
  void OnDestroy() override;

 private:
  // A tour from `origin`: the body's position, or where the last tour has just sent it (the
  // body reads there only after the next physics step), so the ends never drift.
  void MoveFrom(engine::Vector3 origin);
  engine::TweenRef tour_;
};

}  // namespace quiver

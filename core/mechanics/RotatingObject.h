#pragma once
// A rigid body that turns by a fixed angle each tour: without rewinding half a turn per tour,
// always the same way; with rewinding it swings by angleRotatedEachTour (or endLocalEuler) and back.
// Each tour is a rigid-body rotation tween in physics steps; the pause after it is real time.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TweenRef.h"

namespace engine {
class Rigidbody;
}

namespace quiver {

class RotatingObject : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rigidbodyToRotate;
  float rotateDurationEachTour = 5.f;  // seconds
  float rotateDelayEachTour = 0.2f;    // seconds
  float endDelayEachTour = 0.4f;       // real (unscaled) seconds after each tour
  engine::Ease rotateEase = engine::Ease::Linear;
  engine::Vector3 axisToRotateAround;
  bool startRotateCounterClockwise = true;
  bool shouldRewindEachTour = false;
  bool useEndLocalEuler = false;
  engine::Vector3 endLocalEuler;
  float angleRotatedEachTour = 60.f;  // degrees
  engine::RotateMode rotateMode = engine::RotateMode::FastBeyond360;
  bool shouldDelayStartRandomly = false;
  engine::Vector2 minMaxStartingDelayAddition;
  float startDelay = 1.f;              // seconds, the first tour's delay unless randomised
  float currentRotateModifier = 1.f;   // +1 or -1: the direction of the current tour
  bool isFirstTour = true;

  // Starts the next tour (and the ones after it).
  void Rotate();
  // The Euler angles (each 0 to 360) one tour turns by before direction and sign.
  engine::Vector3 BaseAngles() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // endDelayEachTour real seconds, then the next tour.
  static engine::Routine EndOfTour(engine::Ref<RotatingObject> self);
  engine::TweenRef tour_;
  engine::RoutineHandle endOfTour_;
};

}  // namespace quiver

/*
 * Turns a rigid body tour after tour. Rotate works out an end value and starts a tween, whose
 * completion starts EndOfTour; that routine pauses, reverses the direction if rewinding and calls
 * Rotate again. Direction and first-tour state live in fields, so they carry over from one tour to
 * the next.
 */
#include "core/mechanics/RotatingObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyTweens.h"

using namespace engine;

namespace quiver {

void RotatingObject::Start() {
  // End angles count only with rewinding; clearing the flag sends BaseAngles to its 180-degree
  // branch.
  if (!shouldRewindEachTour) useEndLocalEuler = false;
  Rotate();
}

void RotatingObject::OnDestroy() { tour_.Kill(); }

Vector3 RotatingObject::BaseAngles() const {
  if (useEndLocalEuler) return endLocalEuler;
  const float angle = shouldRewindEachTour ? angleRotatedEachTour : 180.f;
  return Quaternion::AngleAxis(angle, axisToRotateAround).eulerAngles();
}

void RotatingObject::Rotate() {
  Rigidbody* body = rigidbodyToRotate.get();
  if (!body) {
    Log::Warning("RotatingObject '" + name() + "': no rigid body to rotate");
    return;
  }
  const Vector3 base = BaseAngles();
  float delay = rotateDelayEachTour;
  if (isFirstTour) {
    if (shouldDelayStartRandomly) {
      const Vector2 range = minMaxStartingDelayAddition;
      // This replaces startDelay: with a tour delay of 0.2 and bounds 1 and 2, the first delay
      // lies between 1.2 and 2.2 seconds.
      delay = rotateDelayEachTour + Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
    } else {
      delay = startDelay;
    }
  }
  isFirstTour = false;

  Vector3 endValue;
  RotateMode mode;
  if (useEndLocalEuler) {
    endValue = base * currentRotateModifier;
    // The end value here is the turn itself, so the current rotation is not added, and
    // startRotateCounterClockwise has no effect in this branch.
    mode = RotateMode::LocalAxisAdd;
  } else {
    const Vector3 turn = startRotateCounterClockwise ? base * -1.f : base;
    // From y = 10 with a base of 60 and the counter-clockwise flag set, the end value is 10 - 60 =
    // -50.
    endValue = body->rotation().eulerAngles() + turn * currentRotateModifier;
    mode = rotateMode;
  }
  tour_.Kill();
  // A pause still running from an earlier tour would call Rotate again and cut the new tour short.
  StopRoutine(endOfTour_);
  Ref<RotatingObject> self(this);
  tour_ = RigidbodyTweens::Rotate(body, endValue, rotateDurationEachTour, mode)
              .SetDelay(delay)  // a negative delay counts as 0
              .SetEase(rotateEase)
              .OnComplete([self] {
                if (self) self->endOfTour_ = self->StartRoutine(EndOfTour(self), "RotatingObject");
              });
}

Routine RotatingObject::EndOfTour(Ref<RotatingObject> self) {
  // Also lets the physics step apply the tour's last MoveRotation before the next tour reads it.
  co_await WaitForSecondsRealtime{self->endDelayEachTour};
  if (!self) co_return;
  // Flipped before Rotate, which reads the sign for the next end value.
  if (self->shouldRewindEachTour) self->currentRotateModifier = -self->currentRotateModifier;
  self->Rotate();
}

}  // namespace quiver

#include "core/mechanics/RotatingObject.h"

#include <algorithm>

#include "core/mechanics/BodyTweens.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace quiver {

void RotatingObject::Start() {
  if (!shouldRewindEachTour) useEndLocalEuler = false;
  Rotate();
}

Vector3 RotatingObject::BaseAngles() const {
  if (useEndLocalEuler) return endLocalEuler;
  const float angle = shouldRewindEachTour ? angleRotatedEachTour : 180.f;
  return Quaternion::AngleAxis(angle, axisToRotateAround).eulerAngles();
}

void RotatingObject::Rotate() {
  if (!rigidbodyToRotate) {
    Log::Warning("RotatingObject '" + name() + "': no rigid body to rotate");
    return;
  }
  StopRoutine(tours_);
  tours_ = StartRoutine(Tours(Ref<RotatingObject>(this)), "RotatingObject");
}

Routine RotatingObject::Tours(Ref<RotatingObject> self) {
  while (self && self->rigidbodyToRotate) {
    const Vector3 base = self->BaseAngles();
    float delay = self->rotateDelayEachTour;
    if (self->isFirstTour) {
      if (self->shouldDelayStartRandomly) {
        const Vector2 range = self->minMaxStartingDelayAddition;
        delay = self->rotateDelayEachTour + Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
      } else {
        delay = self->startDelay;
      }
    }
    self->isFirstTour = false;

    Vector3 endValue;
    RotateMode mode;
    if (self->useEndLocalEuler) {
      endValue = base * self->currentRotateModifier;
      mode = RotateMode::LocalAxisAdd;
    } else {
      const Vector3 turn = self->startRotateCounterClockwise ? base * -1.f : base;
      endValue = self->rigidbodyToRotate->rotation().eulerAngles() + turn * self->currentRotateModifier;
      mode = self->rotateMode;
    }
    co_await TweenBodyRotate(self->rigidbodyToRotate, endValue, self->rotateDurationEachTour, std::max(0.f, delay),
                             self->rotateEase, mode);
    if (!self) co_return;
    co_await WaitForSecondsRealtime{self->endDelayEachTour};
    if (!self) co_return;
    if (self->shouldRewindEachTour) self->currentRotateModifier = -self->currentRotateModifier;
  }
}

}  // namespace quiver

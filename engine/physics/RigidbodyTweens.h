#pragma once
// Tweens that drive a rigid body through MovePosition / MoveRotation, once per physics step.
// Bound to the body: they die with it.
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace engine {

class RigidbodyTweens {
 public:
  static TweenRef Move(Rigidbody* body, Vector3 endValue, float duration) {
    return Tweens::To<Vector3>(
               body, [body] { return body->position(); }, [body](Vector3 p) { body->MovePosition(p); }, endValue, duration)
        .SetUpdate(UpdateType::Fixed);
  }
  static TweenRef Rotate(Rigidbody* body, Quaternion endValue, float duration) {
    return Tweens::To<Quaternion>(
               body, [body] { return body->rotation(); }, [body](Quaternion q) { body->MoveRotation(q); }, endValue,
               duration)
        .SetUpdate(UpdateType::Fixed);
  }
  // To Euler angles read by `mode` (as the transform rotation tweens do).
  static TweenRef Rotate(Rigidbody* body, Vector3 endEuler, float duration, RotateMode mode) {
    if (!body || !body->IsAlive()) {
      Log::Warning("Tween: a rotation of a missing rigid body is not made");
      return {};
    }
    return Tweens::RotateWith(
               body, [body] { return body->rotation(); }, [body](Quaternion q) { body->MoveRotation(q); }, endEuler,
               duration, mode)
        .SetUpdate(UpdateType::Fixed);
  }
};

}  // namespace engine

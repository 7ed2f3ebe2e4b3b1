#pragma once
// Tweens that drive a rigid body through MovePosition / MoveRotation, once per physics step.
// Bound to the body: they die with it.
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
};

}  // namespace engine

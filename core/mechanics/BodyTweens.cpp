/*
 * Builds a rotation tween for a rigid body, choosing the tweened value by mode. Fast interpolates
 * between quaternions, FastBeyond360 between Euler angles, and the two add modes tween an added
 * angle on top of a recorded start rotation. A missing body or an unhandled mode gives an empty
 * tween.
 */
#include "core/mechanics/BodyTweens.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace quiver {

TweenRef BodyRotate(Rigidbody* body, Vector3 endEuler, float duration, RotateMode mode) {
  if (!body || !body->IsAlive()) {
    Log::Warning("Tween: a rotation of a missing rigid body is not made");
    return {};
  }
  switch (mode) {
    case RotateMode::Fast:
      return RigidbodyTweens::Rotate(body, Quaternion::Euler(endEuler), duration);
    case RotateMode::FastBeyond360:
      // Tweening the angles keeps whole turns: from 0 to 720 on one axis spins twice, whereas as
      // quaternions both ends are the same orientation.
      return Tweens::To<Vector3>(
                 body, [body] { return body->rotation().eulerAngles(); },
                 [body](Vector3 e) { body->MoveRotation(Quaternion::Euler(e)); }, endEuler, duration)
          .SetUpdate(UpdateType::Fixed);
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd: {
      // The tweened value is the angle added so far; the getter (run once, at the start) records
      // the rotation it is added to.
      auto base = std::make_shared<Quaternion>();
      const bool aboutOwnAxes = mode == RotateMode::LocalAxisAdd;
      return Tweens::To<Vector3>(
                 body,
                 [body, base] {
                   *base = body->rotation();
                   return Vector3::zero();
                 },
                 [body, base, aboutOwnAxes](Vector3 added) {
                   // Each step builds on the recorded start, not on the previous step, so rounding
                   // does not pile up. The turn multiplied on the right is about the body's own
                   // axes, on the left about the world's.
                   const Quaternion turn = Quaternion::Euler(added);
                   body->MoveRotation(aboutOwnAxes ? *base * turn : turn * *base);
                 },
                 endEuler, duration)
          .SetUpdate(UpdateType::Fixed);
    }
  }
  return {};
}

}  // namespace quiver

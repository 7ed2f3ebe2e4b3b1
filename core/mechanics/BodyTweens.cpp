#include "core/mechanics/BodyTweens.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/tween/EaseFunctions.h"

using namespace engine;

namespace quiver {

namespace {

Routine WaitPhysicsSeconds(float seconds) {
  float waited = 0.f;
  while (waited < seconds) {
    co_await WaitForFixedUpdate{};
    waited += Time::fixedDeltaTime();
  }
}

}  // namespace

Routine TweenBodyMove(Ref<Rigidbody> body, Vector3 target, float duration, float delay, Ease ease) {
  co_await WaitPhysicsSeconds(delay);
  if (!body) co_return;
  const Vector3 start = body->position();
  float elapsed = 0.f;
  while (elapsed < duration) {
    co_await WaitForFixedUpdate{};
    if (!body) co_return;
    elapsed += Time::fixedDeltaTime();
    const float k = EaseFunctions::Evaluate(ease, elapsed, duration);
    body->MovePosition(start + (target - start) * k);
  }
  if (body) body->MovePosition(target);
}

Routine TweenBodyRotate(Ref<Rigidbody> body, Vector3 endValue, float duration, float delay, Ease ease, RotateMode mode) {
  co_await WaitPhysicsSeconds(delay);
  if (!body) co_return;
  const Quaternion start = body->rotation();
  const Vector3 startEuler = start.eulerAngles();
  auto at = [&](float k) {
    switch (mode) {
      case RotateMode::FastBeyond360:
        return Quaternion::Euler(startEuler + (endValue - startEuler) * k);
      case RotateMode::WorldAxisAdd:
        return Quaternion::Euler(endValue * k) * start;
      case RotateMode::LocalAxisAdd:
        return start * Quaternion::Euler(endValue * k);
      case RotateMode::Fast:
        break;
    }
    return Quaternion::SlerpUnclamped(start, Quaternion::Euler(endValue), k);
  };
  float elapsed = 0.f;
  while (elapsed < duration) {
    co_await WaitForFixedUpdate{};
    if (!body) co_return;
    elapsed += Time::fixedDeltaTime();
    body->MoveRotation(at(EaseFunctions::Evaluate(ease, elapsed, duration)));
  }
  if (body) body->MoveRotation(at(1.f));
}

}  // namespace quiver

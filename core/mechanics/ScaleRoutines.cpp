/*
 * One coroutine does the blending for both scale and Euler angles; the two public functions differ
 * only in the Transform setter they pass to it.
 */
#include "core/mechanics/ScaleRoutines.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

namespace {

using LocalSetter = void (Transform::*)(const Vector3&);

// A zero duration jumps to the end instead of evaluating 0/0.
float Progress(float timer, float duration) { return duration > 0.f ? timer / duration : 1.f; }

// Parameters are taken by value so that the coroutine keeps its own copies across its waits.
Routine BlendLocal(Ref<Transform> target, LocalSetter set, Vector3 start, Vector3 end, float duration,
                   AnimationCurve curve) {
  float timer = 0.f;
  // With duration 0.05 and a step of 0.02, values are written at 0, 0.02 and 0.04; at 0.06 the
  // loop ends.
  while (timer <= duration) {
    // Checked on each pass, since the target can be destroyed during the wait.
    if (!target) co_return;
    const float k = Mathf::Clamp01(curve.Evaluate(Progress(timer, duration)));
    (target.get()->*set)(start + (end - start) * k);
    co_await WaitForFixedUpdate{};
    timer += Time::fixedDeltaTime();
  }
  // The last pass may fall short of the duration, and the curve need not finish at 1.
  if (target) (target.get()->*set)(end);
}

}  // namespace

Routine BlendLocalScale(Ref<Transform> target, Vector3 start, Vector3 end, float duration, AnimationCurve curve) {
  return BlendLocal(std::move(target), &Transform::SetLocalScale, start, end, duration, std::move(curve));
}

Routine BlendLocalEuler(Ref<Transform> target, Vector3 start, Vector3 end, float duration, AnimationCurve curve) {
  return BlendLocal(std::move(target), &Transform::SetLocalEulerAngles, start, end, duration, std::move(curve));
}

}  // namespace quiver

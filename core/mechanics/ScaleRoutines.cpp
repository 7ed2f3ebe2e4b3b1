#include "core/mechanics/ScaleRoutines.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

namespace {
// A zero duration jumps to the end instead of evaluating 0/0.
float Progress(float timer, float duration) { return duration > 0.f ? timer / duration : 1.f; }
}  // namespace

Routine BlendLocalScale(Ref<Transform> target, Vector3 start, Vector3 end, float duration, AnimationCurve curve) {
  float timer = 0.f;
  while (timer <= duration) {
    if (!target) co_return;
    const float k = Mathf::Clamp01(curve.Evaluate(Progress(timer, duration)));
    target->SetLocalScale(start + (end - start) * k);
    co_await WaitForFixedUpdate{};
    timer += Time::fixedDeltaTime();
  }
  if (target) target->SetLocalScale(end);
}

Routine BlendLocalEuler(Ref<Transform> target, Vector3 start, Vector3 end, float duration, AnimationCurve curve) {
  float timer = 0.f;
  while (timer <= duration) {
    if (!target) co_return;
    const float k = Mathf::Clamp01(curve.Evaluate(Progress(timer, duration)));
    target->SetLocalEulerAngles(start + (end - start) * k);
    co_await WaitForFixedUpdate{};
    timer += Time::fixedDeltaTime();
  }
  if (target) target->SetLocalEulerAngles(end);
}

Routine TweenLocalScale(Ref<Transform> target, Vector3 end, float duration, AnimationCurve ease) {
  if (!target) co_return;
  co_await BlendLocalScale(target, target->localScale(), end, duration, std::move(ease));
}

Routine TweenLocalEuler(Ref<Transform> target, Vector3 start, Vector3 end, float duration, AnimationCurve ease) {
  co_await BlendLocalEuler(std::move(target), start, end, duration, std::move(ease));
}

}  // namespace quiver

/*
 * Hides a target at zero scale, waits, then grows it to targetScale. ActivateRespawnEffect finds
 * out whether it is interrupting a growth of the same target, and Grow uses that to choose between
 * measuring the scale and keeping the stored one. Only one growth runs at a time.
 */
#include "core/mechanics/ScalingUp.h"

#include <utility>

#include "core/mechanics/ScaleRoutines.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

namespace {
// All three axes must be near zero; a flat scale such as (1, 0, 1) is still measured.
bool IsZeroScale(const Vector3& s) {
  return Mathf::Approximately(s.x, 0.f) && Mathf::Approximately(s.y, 0.f) && Mathf::Approximately(s.z, 0.f);
}
}  // namespace

Routine ScalingUp::Grow(Ref<ScalingUp> self, Ref<Transform> target, bool keepTarget,
                        std::function<void()> onEffectComplete) {
  const Vector3 current = target->localScale();
  // Read before the scale is zeroed below. A target at 2 stores 2; restarted when half grown at
  // 0.7, it keeps 2.
  if (!keepTarget && !IsZeroScale(current)) self->targetScale = current;
  target->SetLocalScale(Vector3::zero());
  co_await WaitForSeconds{self->delay_};
  if (!self || !target) co_return;
  co_await BlendLocalScale(target, Vector3::zero(), self->targetScale, self->scaleDur, self->scaleCurve);
  if (!self || !target) co_return;
  if (onEffectComplete) onEffectComplete();
}

void ScalingUp::ActivateRespawnEffect(Transform* effectTarget, std::function<void()> onEffectComplete) {
  if (!effectTarget) return;
  // Must be worked out before the routine is stopped and growingTarget_ is overwritten.
  const bool wasGrowing = scaleUpRoutine.IsRunning() && growingTarget_ == effectTarget;
  StopRoutine(scaleUpRoutine);
  growingTarget_ = Ref<Transform>(effectTarget);
  scaleUpRoutine = StartRoutine(
      Grow(Ref<ScalingUp>(this), Ref<Transform>(effectTarget), wasGrowing, std::move(onEffectComplete)), "ScalingUp");
}

void ScalingUp::Stop() {
  StopRoutine(scaleUpRoutine);
  scaleUpRoutine = {};
}

}  // namespace quiver

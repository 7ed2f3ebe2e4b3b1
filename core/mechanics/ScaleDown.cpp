/*
 * Runs one shrink at a time: Activate passes its own transform to TriggerDeactivationEffect, which
 * stops the current routine before starting another.
 */
#include "core/mechanics/ScaleDown.h"

#include <utility>

#include "core/mechanics/ScaleRoutines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

Routine ScaleDown::Shrink(Ref<ScaleDown> self, Ref<Transform> target, std::function<void()> onEffectComplete) {
  self->targetScale = Vector3::zero();
  // The blend starts from the present scale, so a retrigger at scale 0.4 shrinks from 0.4 to 0
  // without a jump, over the full scaleDur.
  co_await BlendLocalScale(target, target->localScale(), Vector3::zero(), self->scaleDur, self->scaleCurve);
  // A target destroyed on the way has nothing left to report on.
  if (!self || !target) co_return;
  if (onEffectComplete) onEffectComplete();
}

void ScaleDown::TriggerDeactivationEffect(Transform* effectTarget, std::function<void()> onEffectComplete) {
  if (!effectTarget || !effectTarget->gameObject()->activeInHierarchy()) return;
  // The stopped routine does not get as far as its callback, so only the newest trigger reports
  // completion.
  StopRoutine(scaleDownRoutine);
  scaleDownRoutine =
      StartRoutine(Shrink(Ref<ScaleDown>(this), Ref<Transform>(effectTarget), std::move(onEffectComplete)), "ScaleDown");
}

void ScaleDown::Activate(std::function<void()> onEffectComplete) {
  TriggerDeactivationEffect(transform(), std::move(onEffectComplete));
}

}  // namespace quiver

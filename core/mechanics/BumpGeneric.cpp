#include "core/mechanics/BumpGeneric.h"

#include "core/mechanics/ScaleRoutines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

void BumpGeneric::Awake() {
  firstScale = transform()->localScale().x;
  scaledUpTargetScale = firstScale * lastScaleMultiplier;
  if (bumpOnCreate) BumpObj();
}

Routine BumpGeneric::Cycle(Ref<BumpGeneric> self, bool tweenMode) {
  Ref<Transform> target(self->transform());
  for (;;) {
    const Vector3 rest = Vector3::one() * self->firstScale;
    const Vector3 peak = Vector3::one() * self->scaledUpTargetScale;
    if (tweenMode) {
      co_await TweenLocalScale(target, peak, self->scaleUpDur, self->scaleUpCurve);
      if (!self) co_return;
      co_await TweenLocalScale(target, rest, self->scaleDownDur, self->scaleDownCurve);
    } else {
      co_await BlendLocalScale(target, target->localScale(), peak, self->scaleUpDur, self->scaleUpCurve);
      if (!self) co_return;
      co_await BlendLocalScale(target, target->localScale(), rest, self->scaleDownDur, self->scaleDownCurve);
    }
    if (!self || !self->bumpInfinite || !self->CanInfiniteBump()) co_return;
    // The next cycle, as a fresh BumpObj() would start it.
    target->SetLocalScale(Vector3::one() * self->firstScale);
  }
}

void BumpGeneric::BumpObj() {
  if (!gameObject()->activeInHierarchy()) return;
  if (!dontTrustTweens) {
    StopRoutine(bumpTween);  // killed where it is, not completed
    transform()->SetLocalScale(Vector3::one() * firstScale);
    bumpTween = StartRoutine(Cycle(Ref<BumpGeneric>(this), true), "BumpGeneric tween");
  } else {
    transform()->SetLocalScale(Vector3::one() * firstScale);
    StopRoutine(bumpRoutine);
    bumpRoutine = StartRoutine(Cycle(Ref<BumpGeneric>(this), false), "BumpGeneric");
  }
}

}  // namespace quiver

/*
 * Pulses the object's scale between a rest size and a peak, both fixed in Awake. BumpObj resets
 * the scale, stops the previous run in the chosen mode and starts either a chain of tweens or one
 * looping routine. In both modes the endless flags are read only after the downward half, so a
 * cycle in progress finishes first.
 */
#include "core/mechanics/BumpGeneric.h"

#include "core/mechanics/ScaleRoutines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace quiver {

void BumpGeneric::Awake() {
  // Only x is read, and BumpObj writes it to all three axes. With x = 2 and a multiplier of 1.1
  // the peak is 2.2; changing the multiplier later does not move it.
  firstScale = transform()->localScale().x;
  scaledUpTargetScale = firstScale * lastScaleMultiplier;
  if (bumpOnCreate) BumpObj();
}

void BumpGeneric::TweenHalf(bool up) {
  Ref<BumpGeneric> self(this);
  bumpTween = Tweens::Scale(transform(), up ? scaledUpTargetScale : firstScale, up ? scaleUpDur : scaleDownDur)
                  .SetEase(up ? scaleUpCurve : scaleDownCurve)
                  .SetUpdate(UpdateType::Fixed)
                  .OnComplete([self, up] {
                    if (!self) return;
                    if (up)
                      self->TweenHalf(false);
                    else if (self->bumpInfinite && self->CanInfiniteBump())
                      self->BumpObj();
                  });
}

Routine BumpGeneric::Cycle(Ref<BumpGeneric> self) {
  Ref<Transform> target(self->transform());
  for (;;) {
    const Vector3 peak = Vector3::one() * self->scaledUpTargetScale;
    co_await BlendLocalScale(target, target->localScale(), peak, self->scaleUpDur, self->scaleUpCurve);
    // The component can be destroyed during either blend, so self is tested before its fields are
    // read again.
    if (!self) co_return;
    const Vector3 rest = Vector3::one() * self->firstScale;
    co_await BlendLocalScale(target, target->localScale(), rest, self->scaleDownDur, self->scaleDownCurve);
    if (!self || !self->bumpInfinite || !self->CanInfiniteBump()) co_return;
    // The next cycle, as a fresh BumpObj() would start it.
    target->SetLocalScale(Vector3::one() * self->firstScale);
  }
}

void BumpGeneric::BumpObj() {
  if (!gameObject()->activeInHierarchy()) return;
  transform()->SetLocalScale(Vector3::one() * firstScale);
  if (!dontTrustTweens) {
    bumpTween.Kill();  // where it is, not completed
    TweenHalf(true);
  } else {
    StopRoutine(bumpRoutine);
    bumpRoutine = StartRoutine(Cycle(Ref<BumpGeneric>(this)), "BumpGeneric");
  }
}

}  // namespace quiver

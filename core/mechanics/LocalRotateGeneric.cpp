#include "core/mechanics/LocalRotateGeneric.h"

#include "core/mechanics/ScaleRoutines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

void LocalRotateGeneric::Awake() {
  if (bumpOnCreate) BumpObj();
}

Routine LocalRotateGeneric::Cycle(Ref<LocalRotateGeneric> self, bool tweenMode) {
  Ref<Transform> target(self->transform());
  for (;;) {
    // The halves run between the designed angles, never angles read back from the rotation, so
    // a start of -10 degrees does not come back as 350 and turn the long way.
    const float half = self->rotateDur * 0.5f;
    if (tweenMode)
      co_await TweenLocalEuler(target, self->rotateStart, self->rotate, half, self->rotateFirstEase);
    else
      co_await BlendLocalEuler(target, self->rotateStart, self->rotate, half, self->rotateFirstEase);
    if (!self) co_return;
    if (tweenMode)
      co_await TweenLocalEuler(target, self->rotate, self->rotateStart, half, self->rotateResetEase);
    else
      co_await BlendLocalEuler(target, self->rotate, self->rotateStart, half, self->rotateResetEase);
    if (!self || !self->infinite) co_return;
  }
}

void LocalRotateGeneric::BumpObj() {
  if (!gameObject()->activeInHierarchy()) return;  // a routine cannot run on an inactive object
  transform()->SetLocalEulerAngles(rotateStart);
  if (!dontTrustTweens) {
    StopRoutine(bumpTween);
    bumpTween = StartRoutine(Cycle(Ref<LocalRotateGeneric>(this), true), "LocalRotateGeneric tween");
  } else {
    StopRoutine(bumpRoutine);
    bumpRoutine = StartRoutine(Cycle(Ref<LocalRotateGeneric>(this), false), "LocalRotateGeneric");
  }
}

}  // namespace quiver

#include "core/mechanics/LocalRotateGeneric.h"

#include "core/mechanics/ScaleRoutines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace quiver {

void LocalRotateGeneric::Awake() {
  if (bumpOnCreate) BumpObj();
}

void LocalRotateGeneric::TweenHalf(bool out) {
  Ref<LocalRotateGeneric> self(this);
  bumpTween = Tweens::LocalRotate(transform(), out ? rotate : rotateStart, rotateDur * 0.5f)
                  .SetEase(out ? rotateFirstEase : rotateResetEase)
                  .OnComplete([self, out] {
                    if (!self) return;
                    if (out)
                      self->TweenHalf(false);
                    else if (self->infinite)
                      self->BumpObj();
                  });
}

Routine LocalRotateGeneric::Cycle(Ref<LocalRotateGeneric> self) {
  Ref<Transform> target(self->transform());
  for (;;) {
    // The halves run between the designed angles, never angles read back from the rotation, so
    // a start of -10 degrees does not come back as 350 and turn the long way.
    const float half = self->rotateDur * 0.5f;
    co_await BlendLocalEuler(target, self->rotateStart, self->rotate, half, self->rotateFirstEase);
    if (!self) co_return;
    co_await BlendLocalEuler(target, self->rotate, self->rotateStart, half, self->rotateResetEase);
    if (!self || !self->infinite) co_return;
  }
}

void LocalRotateGeneric::BumpObj() {
  if (!dontTrustTweens) {
    bumpTween.Kill();
    transform()->SetLocalEulerAngles(rotateStart);
    TweenHalf(true);
    return;
  }
  if (!gameObject()->activeInHierarchy()) return;  // a routine cannot run on an inactive object
  transform()->SetLocalEulerAngles(rotateStart);
  StopRoutine(bumpRoutine);
  bumpRoutine = StartRoutine(Cycle(Ref<LocalRotateGeneric>(this)), "LocalRotateGeneric");
}

}  // namespace quiver

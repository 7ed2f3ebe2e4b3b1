/*
 * Moves objects along depth only: one part tracks a target's z every frame, the other plays an
 * out-and-back bump with a cooldown.
 */
#include "core/base/CustomDelegate.h"
#include "core/base/UtilityRoutines.h"
#include "core/camera/ZFollower.h"
#include "core/camera/ZMoveBump.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace quiver {

void ZFollower::Awake() {
  if (followTarget) offset = transform()->position() - followTarget->position();
}

void ZFollower::Update() {
  if (!isActive || !followTarget) return;
  Vector3 p = transform()->position();
  // Only z is replaced: waking at z 4 with the target at 10 gives offset -6, so a target at 13
  // puts this at 7.
  p.z = followTarget->position().z + offset.z;
  transform()->SetPosition(p);
}

void ZMoveBump::Awake() { firstLocalZ = transform()->localPosition().z; }

void ZMoveBump::DoZBump() {
  if (!gameObject()->activeInHierarchy() || !canBump) return;
  if (bumpTween.IsActive()) bumpTween.Kill(false);
  Vector3 local = transform()->localPosition();
  // With the default times the cooldown (0.2) ends before the bump does (0.3 + 0.3), so a new bump
  // can interrupt a running one and must restart from the resting depth.
  local.z = firstLocalZ;
  transform()->SetLocalPosition(local);

  Ref<ZMoveBump> self(this);
  bumpTween = Tweens::LocalMoveZ(transform(), lastLocalZ, moveFirstDur);
  bumpTween.SetEase(moveFirstCurve).SetUpdate(UpdateType::Fixed).OnComplete([self] {
    if (!self) return;
    // Stored in the same field, so a new bump can kill the return leg too.
    self->bumpTween = Tweens::LocalMoveZ(self->transform(), self->firstLocalZ, self->moveLastDur);
    self->bumpTween.SetEase(self->moveLastCurve).SetUpdate(UpdateType::Fixed);
  });

  canBump = false;
  CustomDelegate reopen(this, [this] { canBump = true; });
  if (UtilityRoutines* host = UtilityRoutines::I()) {
    host->DelayedCall(cooldown, reopen);
  } else {
    Log::Warning("ZMoveBump: no UtilityRoutines host; the cooldown is timed on the bump itself");
    // Delay and callback go in as parameters, which the coroutine keeps; captures would die with
    // the temporary lambda.
    StartRoutine(
        [](float delay, CustomDelegate call) -> Routine {
          co_await WaitForSeconds{delay};
          call();
        }(cooldown, reopen),
        "ZBumpCooldown");
  }
}

}  // namespace quiver

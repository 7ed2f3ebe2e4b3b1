/*
 * Writes the controller's walk input each frame, by navigator or straight at the target. Only the
 * straight path can report a stop, and isStoppedSuccess then blocks further reports until the
 * reset routine clears it.
 */
#include "game/enemies/BossWalkInput.h"

using namespace engine;

namespace quiver {

bool BossWalkInput::CanAttack() const {
  if (targetPuppet && targetPuppet->unpinned()) return false;
  const bool still = !controller || controller->input.move.sqrMagnitude() < 1e-10f;
  return still && canAttack;
}

void BossWalkInput::ResetDelayed() {
  StopRoutine(reset_);
  isStoppedSuccess = true;
  const Ref<BossWalkInput> self(this);
  reset_ = StartRoutine([](Ref<BossWalkInput> me, float wait) -> Routine {
    co_await WaitForSeconds{wait};
    if (me) me->isStoppedSuccess = false;
  }(self, resetCooldown), "BossWalkReset");
}

void BossWalkInput::Update() {
  if (!controller) return;
  WalkInput& input = controller->input;
  if (!moveTarget) {
    input.move = Vector3::zero();
    return;
  }
  const Vector3 target = moveTarget->position();
  const Vector3 own = controller->transform()->position();
  if (navigation.seeking) {
    input.move = navigation.Step(own, target) * moveSpeedNormal;
  } else {
    Vector3 dir = target - own;
    const float d = dir.magnitude();
    dir = Vector3::ProjectOnPlane(dir, controller->transform()->up()).normalized();
    const bool standing = input.move.sqrMagnitude() < 1e-10f;
    // Two distances keep the boss from stuttering at the edge: with 0.5 and 1.5 a walking boss
    // stops at 0.5, but a standing one sets off only beyond 0.75.
    const float stop = standing ? stoppingDistance * stoppingThreshold : stoppingDistance;
    input.move = d > stop ? dir * moveSpeedNormal : Vector3::zero();
    input.lookPos = target;
    input.hasLookPos = true;
    if (!isStoppedSuccess && CanAttack()) {
      // Blocks first, so a listener of onStopped already finds the cooldown running.
      ResetDelayed();
      onStopped.Invoke();
    }
  }
  input.legMlp = legVal;
  input.crawling = crawling;
}

}  // namespace quiver

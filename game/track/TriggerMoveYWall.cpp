/*
 * Slides the wall from where it stands to its target, looking it up again after each physics step
 * and stopping if it is gone.
 */
#include "game/track/TriggerMoveYWall.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace quiver {

void TriggerMoveYWall::Fire(engine::Collider*) {
  if (wall) StartRoutine(Move(), "TriggerMoveYWall.Move");
}

engine::Routine TriggerMoveYWall::Move() {
  const engine::Vector3 from = wall->localPosition();
  float elapsed = 0.f;
  while (elapsed < duration) {
    co_await engine::WaitForFixedUpdate{};
    elapsed += engine::Time::fixedDeltaTime();
    engine::Transform* w = wall.get();
    if (!w) co_return;
    const float t = curve.Evaluate(std::clamp(duration > 0.f ? elapsed / duration : 1.f, 0.f, 1.f));
    w->SetLocalPosition(from + (wallLocalTargetPos - from) * t);
  }
  // Lands exactly on the target whatever the curve's end value; with a zero duration this is the
  // whole move.
  if (engine::Transform* w = wall.get()) w->SetLocalPosition(wallLocalTargetPos);
}

}  // namespace quiver

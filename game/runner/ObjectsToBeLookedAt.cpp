/*
 * Moves two follow points each frame: the precise one jumps to its target, or to a point ahead of
 * the player without one, and the late one then eases towards it. The precise point is moved first
 * so the late one chases this frame's position.
 */
#include "game/runner/ObjectsToBeLookedAt.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/runner/PlayerMovementController.h"

using namespace engine;

namespace quiver {

void ObjectsToBeLookedAt::Update() {
  PlayerMovementController* player = PlayerMovementController::I();
  if (preciseFollower) {
    if (preciseTarget) {
      Vector3 p = preciseTarget->position();
      // Keeps the point from falling behind the limit: with the player at z 10 and an offset of 2,
      // a target at z 9 is followed at 12.
      if (isZLimitActive && player) p.z = std::max(p.z, player->GetPosition().z + zLimitOffset);
      preciseFollower->SetPosition(p);
    } else if (player) {
      preciseFollower->SetPosition(player->GetPosition() + player->GetForward());
    }
  }
  if (lateFollower && preciseFollower) {
    // A frame of 0.02 at speed 5 closes a tenth of the gap; the clamp stops a long frame from
    // overshooting.
    const float k = Mathf::Clamp01(Time::deltaTime() * followSpeed);
    lateFollower->SetPosition(Vector3::Lerp(lateFollower->position(), preciseFollower->position(), k));
  }
}

}  // namespace quiver

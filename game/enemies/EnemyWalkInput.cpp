/*
 * Writes the controller's move input afresh on each update: a vector towards the player, or zero
 * when not moving, knocked back, without a player or close enough.
 */
#include "game/enemies/EnemyWalkInput.h"

#include "engine/scene/Transform.h"
#include "game/enemies/EnemyBase.h"
#include "game/runner/PlayerMovementController.h"

using namespace engine;

namespace quiver {

void EnemyWalkInput::SetPushedBack(bool to) {
  if (controller) controller->input.isKnockBack = to;
}

void EnemyWalkInput::Update() {
  if (!controller) return;
  WalkInput& input = controller->input;
  if (!isMoving_ || input.isKnockBack) {
    input.move = Vector3::zero();
    return;
  }
  PlayerMovementController* player = PlayerMovementController::I();
  if (!player) {
    input.move = Vector3::zero();
    return;
  }
  const Vector3 target = player->GetPosition();
  const Vector3 own = controller->transform()->position();
  Vector3 dir = target - own;
  // Taken before the projection, so a height difference counts towards the distance.
  const float d = dir.magnitude();
  const Vector3 up = controller->transform()->up();
  dir = Vector3::ProjectOnPlane(dir, up).normalized();
  // The last move written tells whether the enemy stands. With the defaults it stops at 0.5 but
  // starts again only beyond 0.5 * 1.5 = 0.75, which prevents flicker at the edge.
  const bool standing = input.move.sqrMagnitude() < 1e-10f;
  const float stop = stoppingDistance * (standing ? stoppingThreshold : 1.f);
  const float slow = enemy ? enemy->iceSpeedMultiplier : 1.f;
  input.move = d > stop ? dir * (moveSpeedNormal * slow) : Vector3::zero();
  input.lookPos = target;
  input.hasLookPos = true;
  input.legMlp = 1.f;
}

}  // namespace quiver

/*
 * Reacts once to the first collider on the target layers: it moves the game from the run into the
 * shooting phase, clears the shooter's two press-dependent stops, then sets the player's target
 * speed and matches the hopping to it.
 */
#include "game/runner/PlayerSpeedTrigger.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/common/EnemyTuning.h"
#include "game/common/GameStates.h"
#include "game/common/IEnemyGroup.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/PlayerShooter.h"

namespace quiver {

void PlayerSpeedTrigger::OnTriggerEnter(engine::Collider* other) {
  if (didActivate || !other || !engine::LayerMask::Contains(targetLayerMask, other->gameObject()->layer())) return;
  didActivate = true;
  if (GameStates* states = GameStates::I()) states->InGameToEndGameStart(groupToActivate);
  if (PlayerShooter* shooter = PlayerShooter::I()) shooter->stopOnPressing = shooter->stopOnNotPressing = false;
  // The tutorial branch skips the dead-group check, so its speed is applied even when that group
  // is already dead.
  if (isTutorial) {
    if (EnemyTuning* enemies = EnemyTuning::I()) enemies->canFreakingMove = false;
  } else if (enemyGroupToCheck && enemyGroupToCheck->AreAllEnemiesDead()) {
    return;
  }
  PlayerMovementController* player = PlayerMovementController::I();
  if (!player) return;
  player->targetSpeed = targetSpeed;
  if (targetSpeed <= engine::Mathf::Epsilon)
    player->StopHopping();
  else
    player->StartHopping();
}

}  // namespace quiver

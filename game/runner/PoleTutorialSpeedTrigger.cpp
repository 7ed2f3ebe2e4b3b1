/*
 * Halts the player once by saving the target speed and setting it to zero, then waits for the
 * pole's event to put the saved speed back.
 */
#include "game/runner/PoleTutorialSpeedTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/common/GameStates.h"
#include "game/runner/PlayerMovementController.h"

namespace quiver {

void PoleTutorialSpeedTrigger::OnTriggerEnter(engine::Collider* other) {
  if (didActivate || !other || !engine::LayerMask::Contains(targetLayerMask, other->gameObject()->layer())) return;
  didActivate = true;
  // Checked before the halt: only the pole's event gives the speed back here, so a pole that is
  // already full must not stop the player.
  if (poleFinished && poleFinished()) return;
  PlayerMovementController* player = PlayerMovementController::I();
  if (!player) return;
  beforeSpeed = player->targetSpeed;
  player->targetSpeed = 0.f;
  if (poleOnFinish) poleOnFinish->Add(this, [this] { OnFull(); });
}

void PoleTutorialSpeedTrigger::OnFull() {
  // A win or a loss meanwhile stopped the player for good.
  const GameState state = GameStates::Current();
  if (state != GameState::Runner && state != GameState::FPS) return;
  if (PlayerMovementController* player = PlayerMovementController::I()) player->targetSpeed = beforeSpeed;
}

}  // namespace quiver

/*
 * Ends the run at the chest: stops the player's follow, triggers the chest, then starts the camera
 * move unless switchTreasureCamera is off. Without a chest none of this happens.
 */
#include "game/track/TreasureTrigger.h"

#include "core/camera/CameraManager.h"
#include "game/common/GameStates.h"
#include "game/runner/PlayerMovementController.h"

namespace quiver {

void TreasureTrigger::MoveCameraToChest() {
  GameStates* states = GameStates::I();
  CameraManager* camera = CameraManager::I();
  if (!states || !camera || !states->chestCamera) return;
  engine::Ref<engine::Transform> chest = states->chestCamera;
  // The camera becomes based on the chest view only once the move ends; camera and view are both
  // tested again then.
  camera->GoToTransformInDuration(chest.get(), states->runnerToChestDuration, CustomDelegate(camera, [chest] {
                                    if (CameraManager* c = CameraManager::I(); c && chest) c->SetBaseTarget(chest.get(), true);
                                  }));
}

void TreasureTrigger::TriggerTreasure() {
  LevelEndTreasure* chest = treasure.get();
  if (!chest) return;
  if (PlayerMovementController* player = PlayerMovementController::I()) player->StopFollow();
  chest->TriggerExternal();
  if (switchTreasureCamera) MoveCameraToChest();
}

}  // namespace quiver

/*
 * Runs the bonus ending in order: the player stops following, the chest opens, the camera
 * optionally moves, and the win comes after delayForUI. Without a chest none of this happens, the
 * win included; without a routine host the win is immediate.
 */
#include "game/track/BonusTreasureTrigger.h"

#include "core/base/UtilityRoutines.h"
#include "game/common/GameStates.h"
#include "game/runner/PlayerMovementController.h"
#include "game/track/TreasureTrigger.h"

namespace quiver {

void BonusTreasureTrigger::TriggerTreasure() {
  ChestHolder* chest = treasure.get();
  if (!chest) return;
  if (PlayerMovementController* player = PlayerMovementController::I()) player->StopFollow();
  chest->ExternalTrigger();
  if (switchTreasureCamera) TreasureTrigger::MoveCameraToChest();
  auto win = [] {
    if (GameStates* states = GameStates::I()) states->SmallWin(true, true);
  };
  if (UtilityRoutines* host = UtilityRoutines::I()) host->DelayedCall(delayForUI, CustomDelegate(this, win));
  else win();
}

}  // namespace quiver

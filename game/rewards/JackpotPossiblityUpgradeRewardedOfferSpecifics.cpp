/*
 * Makes the jackpot offer available only while both managers exist, the level is not at its
 * maximum and some modifier is unlocked; the grant looks the controller up again and does nothing
 * if it is gone.
 */
#include "game/rewards/JackpotPossiblityUpgradeRewardedOfferSpecifics.h"

#include "game/merge/ColumnModifierController.h"
#include "game/merge/UnlockModifierManager.h"

namespace quiver {

bool JackpotPossiblityUpgradeRewardedOfferSpecifics::CheckConditions() {
  ColumnModifierController* buffs = ColumnModifierController::I();
  UnlockModifierManager* unlocks = UnlockModifierManager::Instance.get();
  return buffs && !buffs->IsMaxJackpotLevel() && unlocks && unlocks->HasUnlockedAnyModifier();
}

void JackpotPossiblityUpgradeRewardedOfferSpecifics::OnRewardGranted() {
  if (ColumnModifierController* buffs = ColumnModifierController::I()) buffs->IncreaseJackpotLevel();
}

}  // namespace quiver

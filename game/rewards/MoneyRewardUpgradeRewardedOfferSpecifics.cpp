/*
 * Allows the bonus money offer while a CurrencyManager exists and its level is not the last; the
 * grant hands the raise to that manager.
 */
#include "game/rewards/MoneyRewardUpgradeRewardedOfferSpecifics.h"

#include "game/economy/CurrencyManager.h"

namespace quiver {

bool MoneyRewardUpgradeRewardedOfferSpecifics::CheckConditions() {
  CurrencyManager* currency = CurrencyManager::I();
  return currency && !currency->IsBonusMoneyLevelAtLast();
}

void MoneyRewardUpgradeRewardedOfferSpecifics::OnRewardGranted() {
  if (CurrencyManager* currency = CurrencyManager::I()) currency->UpgradeBonusMoneyLevel();
}

}  // namespace quiver

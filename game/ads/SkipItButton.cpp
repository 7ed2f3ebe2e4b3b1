/*
 * Pays with tokens through SkipItManager, then runs the linked rewarded button's success action.
 */
#include "game/ads/SkipItButton.h"

#include "game/ads/GenericRewardedButton.h"
#include "game/economy/SkipItManager.h"

namespace quiver {

bool SkipItButton::CanPay() const {
  SkipItManager* manager = SkipItManager::Instance.get();
  return skipItEnabled && manager && manager->CheckEnoughSkipIt(skipItCost);
}

void SkipItButton::Start() {
  if (!CanPay() && skipItButton) skipItButton->SetActive(false);
}

void SkipItButton::UseSkipIt() {
  if (used) return;
  // Set before paying, so a second press cannot spend twice; a failed payment uses the button up
  // too.
  used = true;
  SkipItManager* manager = SkipItManager::Instance.get();
  // CanPay is false without a manager, so the pointer is not dereferenced when null.
  if (!CanPay() || !manager->SpendSkipIt(skipItCost)) {
    if (skipItButton) skipItButton->SetActive(false);
    return;
  }
  if (GenericRewardedButton* button = genericRewardedButton.get()) button->CallSuccessAction();
}

}  // namespace quiver

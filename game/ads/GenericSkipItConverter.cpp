/*
 * Moves a rewarded button between paying by advertisement and paying by token, following the token
 * count, and carries out the spend. A click in token mode locks the button and calls UseSkipIt,
 * which starts a routine that takes the token on the next frame and reports success after a short
 * delay. The button stays locked until it hears CallSuccessAction or EndSkipItWithoutSpend, so a
 * spend that fails or is interrupted must still reach one of them.
 */
#include "game/ads/GenericSkipItConverter.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/ads/GenericRewardedButton.h"
#include "game/ads/RewardedButtonStateBehaviour.h"
#include "game/economy/SkipItManager.h"

namespace quiver {

void GenericSkipItConverter::OnEnable() {
  if (SkipItManager* manager = SkipItManager::Instance.get()) {
    CheckEnoughSkipIt();
    manager->AddConverterAsListener(this, this);
  }
}

void GenericSkipItConverter::OnDisable() {
  // The button's own OnDisable leaves a locked flow alone, so a spend cut off by deactivation has
  // to be settled here.
  if (!spending_) return;
  // Deactivation ends the spend routine: a token already taken is paid for now, and a flow that
  // has taken none is freed.
  skipItUseRoutine = engine::RoutineHandle();
  // The flags are copied and cleared before the callback, so if it leads back into OnDisable the
  // token is not paid for twice.
  const bool spent = spent_;
  spending_ = spent_ = false;
  if (spent)
    CallSuccessAction();
  else
    SpendFailed();
}

bool GenericSkipItConverter::CheckEnoughSkipIt() {
  SkipItManager* manager = SkipItManager::Instance.get();
  const bool enough = skipItEnabled && manager && manager->CheckEnoughSkipIt(skipItCost);
  if (enough) {
    // This query also switches the look; the flag keeps an already converted button from being
    // switched again.
    if (!isSkipItConverted) ConvertSkipIt();
  } else if (isSkipItConverted) {
    ConvertAdVersion();
  }
  return enough;
}

void GenericSkipItConverter::ShowTokenLook(bool token) {
  if (RewardedButtonStateBehaviour* look = rewardedButtonStateBehaviour.get()) look->gameObject()->SetActive(!token);
  GenericSkipItIcon* icon = skipItIcon.get();
  if (icon && icon->iconObject) icon->iconObject->SetActive(token);
  if (token && icon)
    if (SkipItManager* manager = SkipItManager::Instance.get()) icon->SetCountText(manager->GetCurrentSkipIt());
}

void GenericSkipItConverter::ConvertSkipIt() {
  // Without an icon there is no token look to show, so the button keeps its advertisement mode and
  // the flag stays false.
  if (!skipItIcon) return;
  ShowTokenLook(true);
  if (GenericRewardedButton* button = genericRewardedButton.get()) button->ToggleSkipItMode(true, this);
  isSkipItConverted = true;
}

void GenericSkipItConverter::ConvertAdVersion() {
  if (!skipItIcon) return;
  ShowTokenLook(false);
  if (GenericRewardedButton* button = genericRewardedButton.get()) button->ToggleSkipItMode(false, this);
  isSkipItConverted = false;
}

void GenericSkipItConverter::CallSuccessAction() {
  if (GenericRewardedButton* button = genericRewardedButton.get()) button->CallSuccessAction();
}

void GenericSkipItConverter::SpendFailed() {
  if (GenericRewardedButton* button = genericRewardedButton.get()) button->EndSkipItWithoutSpend();
}

void GenericSkipItConverter::UpdateSkipItCount(int count) {
  if (GenericSkipItIcon* icon = skipItIcon.get()) icon->SetCountText(count > 0 ? count : 0);
  if (count <= 0) {
    if (isSkipItConverted) ConvertAdVersion();
  } else if (!isSkipItConverted) {
    ConvertSkipIt();
  }
}

void GenericSkipItConverter::UseSkipIt() {
  SkipItManager* manager = SkipItManager::Instance.get();
  if (!manager || !skipItEnabled || !manager->CheckEnoughSkipIt(skipItCost)) {
    engine::Log::Info(kNotEnoughLog);
    ConvertAdVersion();
    SpendFailed();
    return;
  }
  if (spending_) return;
  spending_ = true;
  spent_ = false;
  skipItUseRoutine = StartRoutine(UseSkipItRoutine(), "UseSkipIt");
  // An empty handle means no routine will run to finish the spend, so the flag is undone and the
  // button unlocked at once.
  if (!skipItUseRoutine) {
    spending_ = false;
    SpendFailed();
  }
}

engine::Routine GenericSkipItConverter::UseSkipItRoutine() {
  co_await engine::NextFrame{};
  engine::Log::Debug("Before spend skip it");
  SkipItManager* manager = SkipItManager::Instance.get();
  // Another converter may have taken the last token since the click.
  if (!manager || !manager->SpendSkipIt(skipItCost)) {
    engine::Log::Info(kNotEnoughLog);
    spending_ = false;
    skipItUseRoutine = engine::RoutineHandle();
    ConvertAdVersion();
    SpendFailed();
    co_return;
  }
  // Set with no wait after the spend, so a deactivation during the delay below sees the token as
  // taken and pays.
  spent_ = true;
  engine::Log::Debug("Spended skip it");
  if (GenericSkipItIcon* icon = skipItIcon.get()) {
    icon->SetCountText(manager->GetCurrentSkipIt());
    icon->BumpIcon();
  }
  co_await engine::WaitForSeconds{kPostSpendDelay};
  skipItUseRoutine = engine::RoutineHandle();
  // Cleared before the success callback, which may deactivate this object; OnDisable would
  // otherwise pay a second time.
  spending_ = spent_ = false;
  CallSuccessAction();
}

}  // namespace quiver

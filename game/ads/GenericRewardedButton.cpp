#include "game/ads/GenericRewardedButton.h"

#include <memory>

#include "core/sound/SoundModule.h"
#include "core/ui/CanvasMessageText.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/ads/AdManagerBase.h"
#include "game/ads/GenericSkipItConverter.h"
#include "game/ads/RewardedButtonStateBehaviour.h"

namespace quiver {
namespace {

void PlayClick() {
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::Click2, 1.f);
}

void ShowMessage(const char* text) {
  if (CanvasMessageText* messages = CanvasMessageText::instance.get())
    messages->CreateText(text, GenericRewardedButton::kMessagePeriod);
}

}  // namespace

void GenericRewardedButton::Start() {
  SyncPlacementName();
  if (button && !listening_) {
    listening_ = true;
    button->onClick.Add(this, [this] { OnClickRewarded(); });
  }
}

void GenericRewardedButton::SyncPlacementName() {
  RewardedButtonStateBehaviour* look = stateBehaviour.get();
  if (!look) return;
  if (!placementName.empty())
    look->placementName = placementName;
  else
    placementName = look->placementName;
}

void GenericRewardedButton::OnDisable() {
  // Deactivation ends the routines; the flow must not stay busy behind them.
  if (busy_ && !useLock) EndFlow();
}

void GenericRewardedButton::EndFlow() {
  busy_ = false;
  clickedRewardedRoutine = engine::RoutineHandle();
  if (AdManagerBase* ads = AdManagerBase::Instance.get())
    if (ads->onAddCompleteListener == this) ads->SetAdCompletedListener(nullptr);
}

void GenericRewardedButton::OnClickRewarded() {
  if (useLock || busy_) return;
  busy_ = true;
  Call(preAction);
  PlayClick();
  if (skipItMode) {
    ClickedOnSkipItMode();
    return;
  }
  clickedRewardedRoutine = StartRoutine(ClickedRewardedRoutine(), "ClickedRewarded");
  if (!clickedRewardedRoutine) busy_ = false;  // inactive: nothing started
}

engine::Routine GenericRewardedButton::ClickedRewardedRoutine() {
  co_await engine::WaitForSeconds{postClickDelay};
  AdManagerBase* ads = AdManagerBase::Instance.get();
  if (!ads) {
    // The game scene was started without the loading scene: the reward comes without an advertisement.
    rewardGained = true;
  } else {
    PlayClick();
    // The answer lands in a shared record, so a flow that timed out and was destroyed is not written.
    auto answer = std::make_shared<int>(-1);
    ads->CheckInternetConnectionAsync([answer](bool online) { *answer = online ? 1 : 0; });
    const double connectionDeadline = engine::Time::realtimeSinceStartup() + connectionWaitTimeout;
    co_await engine::WaitUntil{
        [answer, connectionDeadline] { return *answer >= 0 || engine::Time::realtimeSinceStartup() >= connectionDeadline; }};
    if (*answer < 0) engine::Log::Warning("Rewarded button: no connectivity answer in time; reading offline");
    const bool online = *answer == 1;
    ads = AdManagerBase::Instance.get();
    if (!ads || !online || !ads->CheckRewardedAdLoaded(placementName)) {
      ShowMessage(online && ads ? kNotLoadedText : kOfflineText);
      EndFlow();
      Call(showFailAction);
      co_return;
    }
    canContinue = false;
    rewardGained = false;
    ads->SetAdCompletedListener(this);
    ads->ShowRewardedAd(placementName);
    engine::Ref<GenericRewardedButton> self(this);
    const double resultDeadline = engine::Time::realtimeSinceStartup() + adResultWaitTimeout;
    co_await engine::WaitUntil{[self, resultDeadline] {
      GenericRewardedButton* me = self.get();
      if (!me || me->canContinue) return true;
      AdManagerBase* facade = AdManagerBase::Instance.get();
      // Another flow took the listener place: this result will never come.
      if (!facade || facade->onAddCompleteListener != me) return true;
      return engine::Time::realtimeSinceStartup() >= resultDeadline;
    }};
    if (!canContinue) engine::Log::Warning("Rewarded button: no advertisement result for \"" + placementName + "\"");
  }
  if (rewardGained) {
    if (engine::Button* skip = continueWithoutWatchButton.get()) skip->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds{postAdDelay};
    EndFlow();
    Call(successAction);
  } else {
    EndFlow();
    Call(watchFailAction);
  }
}

void GenericRewardedButton::OnAdComplete(AdCompleteStatus status) {
  canContinue = true;
  rewardGained = status == AdCompleteStatus::SUCCESS;
}

void GenericRewardedButton::ToggleSkipItMode(bool newMode, GenericSkipItConverter* converter) {
  skipItMode = newMode;
  skipItConverter = engine::Ref<GenericSkipItConverter>(converter);
}

void GenericRewardedButton::ClickedOnSkipItMode() {
  GenericSkipItConverter* converter = skipItConverter.get();
  if (converter && converter->CheckEnoughSkipIt()) {
    useLock = true;
    converter->UseSkipIt();
  } else {
    EndFlow();
  }
}

void GenericRewardedButton::CallSuccessAction() {
  EndFlow();
  useLock = false;
  Call(successAction);
}

void GenericRewardedButton::EndSkipItWithoutSpend() {
  EndFlow();
  useLock = false;
}

}  // namespace quiver

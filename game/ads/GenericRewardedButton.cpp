#include "game/ads/GenericRewardedButton.h"

#include <memory>

#include "core/base/UtilityRoutines.h"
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
  if (!busy_ || useLock) return;
  if (awaitingResult_) {
    detached_ = true;  // keep the listener place: the result is still on its way
    // Without the routine the time-out is the host's: a result that never comes frees the button.
    if (UtilityRoutines* host = UtilityRoutines::I()) {
      const double left = resultDeadline_ - engine::Time::realtimeSinceStartup();
      host->DelayedCallRealtime(static_cast<float>(left > 0.0 ? left : 0.0), CustomDelegate(this, [this] {
        if (!detached_) return;
        engine::Log::Warning("Rewarded button: no advertisement result for \"" + placementName + "\"");
        FinishWithResult();
      }));
    }
    return;
  }
  // Hidden during the post-advertisement delay: the reward is earned already.
  if (canContinue && rewardGained) {
    FinishWithResult();
    return;
  }
  EndFlow();
}

void GenericRewardedButton::EndFlow() {
  busy_ = false;
  awaitingResult_ = false;
  detached_ = false;
  clickedRewardedRoutine = engine::RoutineHandle();
  if (AdManagerBase* ads = AdManagerBase::Instance.get())
    if (ads->onAddCompleteListener == this) ads->SetAdCompletedListener(nullptr);
}

void GenericRewardedButton::OnClickRewarded() {
  if (detached_) {
    // A hidden flow whose result can no longer come (listener place taken, time-out) is let go.
    AdManagerBase* ads = AdManagerBase::Instance.get();
    if (!ads || ads->onAddCompleteListener != this || engine::Time::realtimeSinceStartup() >= resultDeadline_) {
      engine::Log::Warning("Rewarded button: no advertisement result for \"" + placementName + "\"");
      FinishWithResult();
    }
  }
  if (useLock || busy_) return;
  busy_ = true;
  canContinue = false;
  rewardGained = false;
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
    canContinue = true;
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
    awaitingResult_ = true;
    resultDeadline_ = engine::Time::realtimeSinceStartup() + adResultWaitTimeout;
    ads->ShowRewardedAd(placementName);
    engine::Ref<GenericRewardedButton> self(this);
    co_await engine::WaitUntil{[self] {
      GenericRewardedButton* me = self.get();
      if (!me || me->canContinue) return true;
      AdManagerBase* facade = AdManagerBase::Instance.get();
      // Another flow took the listener place: this result will never come.
      if (!facade || facade->onAddCompleteListener != me) return true;
      return engine::Time::realtimeSinceStartup() >= me->resultDeadline_;
    }};
    awaitingResult_ = false;
    if (!canContinue) engine::Log::Warning("Rewarded button: no advertisement result for \"" + placementName + "\"");
  }
  if (rewardGained) {
    if (engine::Button* skip = continueWithoutWatchButton.get()) skip->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds{postAdDelay};
  }
  FinishWithResult();
}

void GenericRewardedButton::FinishWithResult() {
  const bool paid = canContinue && rewardGained;
  if (paid)
    if (engine::Button* skip = continueWithoutWatchButton.get()) skip->gameObject()->SetActive(false);
  EndFlow();
  Call(paid ? successAction : watchFailAction);
}

void GenericRewardedButton::OnAdComplete(AdCompleteStatus status) {
  canContinue = true;
  rewardGained = status == AdCompleteStatus::SUCCESS;
  // The button was hidden meanwhile: no routine waits, so the result ends the flow here.
  if (detached_) FinishWithResult();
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

/*
 * Runs one rewarded ad as a routine that Click starts and running_ keeps single. Flow polls for
 * the connectivity answer, checks that an ad is loaded, shows it and polls for the result that
 * OnAdComplete records. It then calls one of the three result actions, or none if the component is
 * gone.
 */
#include "game/merge/RewardedRequest.h"

#include <memory>

#include "core/ui/CanvasMessageText.h"
#include "engine/time/Time.h"
#include "game/ads/AdManagerBase.h"

using namespace engine;

namespace quiver {

namespace {
void Message(const char* text) {
  if (CanvasMessageText* messages = CanvasMessageText::instance.get()) messages->CreateText(text, 2.f);
}
}  // namespace

void RewardedRequest::Click() {
  if (running_) return;
  running_ = true;
  if (preAction) preAction();
  StartRoutine(Flow(Ref<RewardedRequest>(this)), "Rewarded");
}

// Only records the answer; Flow picks it up and runs the action from the routine, not inside the
// ad callback.
void RewardedRequest::OnAdComplete(AdCompleteStatus status) {
  answered_ = true;
  status_ = status;
}

Routine RewardedRequest::Flow(Ref<RewardedRequest> self) {
  AdManagerBase* ads = AdManagerBase::Instance.get();
  // running_ is cleared first, so an action may call Click again.
  auto finish = [&self](const std::function<void()>& action) {
    self->running_ = false;
    if (action) action();
  };
  if (!ads) {
    // Without the facade the reward is granted, as the facade's own base does.
    finish(self->onSuccess);
    co_return;
  }
  // -1 is pending, 0 offline, 1 online. The value is shared because the answer may arrive after
  // the routine has ended.
  auto online = std::make_shared<int>(-1);
  ads->CheckInternetConnectionAsync([online](bool on) { *online = on ? 1 : 0; });
  for (float waited = 0.f; self && *online < 0 && waited < 10.f; waited += Time::unscaledDeltaTime()) co_await NextFrame{};
  if (!self) co_return;
  ads = AdManagerBase::Instance.get();
  // An answer still pending after 10 real seconds counts as offline.
  if (*online != 1 || !ads) {
    Message(kNetworkNotFound);
    finish(self->onShowFailed);
    co_return;
  }
  if (!ads->CheckRewardedAdLoaded(self->placement)) {
    Message(kAdNotLoaded);
    finish(self->onShowFailed);
    co_return;
  }
  // Reset before showing, or the answer to an earlier request would end the wait at once.
  self->answered_ = false;
  ads->SetAdCompletedListener(self.get());
  ads->ShowRewardedAd(self->placement);
  for (float waited = 0.f; self && !self->answered_ && waited < self->resultTimeout; waited += Time::unscaledDeltaTime())
    co_await NextFrame{};
  if (!self) co_return;
  if (!self->answered_) {
    finish(self->onWatchFailed);
    co_return;
  }
  if (self->status_ == AdCompleteStatus::SUCCESS)
    finish(self->onSuccess);
  else if (self->status_ == AdCompleteStatus::FAIL)
    finish(self->onShowFailed);
  else
    finish(self->onWatchFailed);
}

}  // namespace quiver

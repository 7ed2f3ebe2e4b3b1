/*
 * Holds back the hide notice of a rewarded video not yet marked fully watched. Hiding starts a
 * routine that polls once a frame, and the fully-watched notice raises a flag that ends the
 * polling early.
 */
#include "sdk/mediationads/RewardedVideoModuleImplementor.h"

#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/RoutinesUtility.h"

namespace brisvane {

void RewardedVideoModuleImplementor::Invoke_OnAdHide(Params p) {
  if (isFullyWatched) {
    EventAdsImplementor::Invoke_OnAdHide(std::move(p));
    return;
  }
  // Without a runner nothing could wait, so the close is passed on at once instead of being lost.
  auto runner = Runner();
  if (!runner) {
    EventAdsImplementor::Invoke_OnAdHide(std::move(p));
    return;
  }
  // Reset before the start, or a flag left from an earlier wait would end this one at its first
  // check.
  cutCloseWait_ = false;
  closeWait_ = runner->Run(CloseWait(weak_from_this(), std::move(p)));
}

engine::Routine RewardedVideoModuleImplementor::CloseWait(std::weak_ptr<AdsLoader> weak, Params p) {
  // A hide at 10.0 s gives a deadline of 10.5 s.
  const double deadline = RoutinesUtility::RealtimeNow() + FullyWatchEventDelay;
  for (;;) {
    co_await engine::NextFrame{};
    // Locked anew after each frame, so the wait never keeps the module alive; if the module is
    // gone, the close is dropped.
    auto self = std::static_pointer_cast<RewardedVideoModuleImplementor>(weak.lock());
    if (!self) co_return;
    if (self->cutCloseWait_ || RoutinesUtility::RealtimeNow() >= deadline) break;
  }
  auto self = std::static_pointer_cast<RewardedVideoModuleImplementor>(weak.lock());
  if (!self) co_return;
  self->closeWait_ = {};
  self->EventAdsImplementor::Invoke_OnAdHide(std::move(p));
}

void RewardedVideoModuleImplementor::Invoke_OnAdFullyWatch(Params p) {
  EventAdsImplementor::Invoke_OnAdFullyWatch(std::move(p));
  if (closeWait_.IsRunning()) cutCloseWait_ = true;  // ends at its next check: the close follows with Success
}

}  // namespace brisvane

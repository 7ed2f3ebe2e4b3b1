/*
 * Tracks one module's banner from request to impression. ShowBanner merely records the wish; a
 * later successful response turns it into an opened notice through Invoke_OnAdShow, provided
 * isBannerReadyToShow is set. The time of that response also decides whether an impression notice
 * goes out at once or waits in a per-frame routine, which a fresh response can cut short.
 */
#include "sdk/mediationads/BannerModuleImplementor.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/RoutinesUtility.h"

namespace brisvane {

void BannerModuleImplementor::ShowBanner(const std::string& placement) {
  cachedPlacement = placement;
  _isBannerShowInvoked = true;
}

void BannerModuleImplementor::HideBanner() { _isBannerShowInvoked = false; }

void BannerModuleImplementor::DestroyBanner() {
  cachedPlacement = "";
  _isBannerShowInvoked = false;
  isBannerAvailable_ = true;
  LoadAd();
}

void BannerModuleImplementor::Invoke_OnAdShow(Params p) {
  // _isBannerShown keeps repeated responses from raising a second opened notice until
  // Invoke_OnAdHide clears it.
  if (_isBannerShown || !isBannerReadyToShow) return;
  isFullyWatched = false;
  OnAdOpened.Invoke(*p);
  _isBannerShown = true;
}

void BannerModuleImplementor::Invoke_OnAdHide(Params p) {
  if (!_isBannerShown) return;
  EventAdsImplementor::Invoke_OnAdHide(std::move(p));
  _isBannerShown = false;
}

void BannerModuleImplementor::Invoke_OnAdRespond(Params p) {
  EventAdsImplementor::Invoke_OnAdRespond(p);
  if (p->ActionResultType != AdActionResultType::Success) return;
  _lastSuccessfulResponseTime = RoutinesUtility::RealtimeNow();
  if (impressionWaitPending_) cutImpressionWait_ = true;
  if (_isBannerShowInvoked) Invoke_OnAdShow(p);
}

void BannerModuleImplementor::Invoke_OnImpressionDataReceive(Params p) {
  std::weak_ptr<AdsLoader> weak = weak_from_this();
  auto start = [weak, p] {
    auto self = std::static_pointer_cast<BannerModuleImplementor>(weak.lock());
    if (!self) return;
    if (auto runner = self->Runner()) runner->Run(ImpressionWait(weak, p));
    else self->OnImpressionDataReceive.Invoke(*p);
  };
  // The work goes through the dispatcher when it has a queue and otherwise runs right here.
  // Without a runner the notice is raised with no wait.
  auto dispatcher = Locator().Resolve<MainThreadDispatcher>();
  if (dispatcher && dispatcher->queue()) dispatcher->Enqueue(std::move(start));
  else start();
}

engine::Routine BannerModuleImplementor::ImpressionWait(std::weak_ptr<AdsLoader> weak, Params p) {
  {
    auto self = std::static_pointer_cast<BannerModuleImplementor>(weak.lock());
    if (!self) co_return;
    // With the last response at 10.0 s, an impression at 10.3 passes at once, while one at 10.8
    // waits until 11.3 or the next successful response. Before the first response the stored time
    // is the lowest double, so the wait is taken.
    if (RoutinesUtility::RealtimeNow() - self->_lastSuccessfulResponseTime > ImpressionMaxWaitingThreshold) {
      self->impressionWaitPending_ = true;
      self->cutImpressionWait_ = false;
      const double deadline = RoutinesUtility::RealtimeNow() + ImpressionMaxWaitingThreshold;
      // Dropped before suspending, so that a waiting routine does not keep the module alive; each
      // frame locks it anew.
      self.reset();
      for (;;) {
        co_await engine::NextFrame{};
        auto s = std::static_pointer_cast<BannerModuleImplementor>(weak.lock());
        if (!s) co_return;
        if (s->cutImpressionWait_ || RoutinesUtility::RealtimeNow() >= deadline) break;
      }
    }
  }
  auto self = std::static_pointer_cast<BannerModuleImplementor>(weak.lock());
  if (!self) co_return;
  self->impressionWaitPending_ = false;
  self->OnImpressionDataReceive.Invoke(*p);
}

}  // namespace brisvane

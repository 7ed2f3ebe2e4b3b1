#pragma once
// A rewarded-video module. Its close waits up to FullyWatchEventDelay of real time for the reward
// notice, so the reward always comes before the close: Success when it came, else Skip.
#include "sdk/mediationads/EventAdsImplementor.h"

namespace brisvane {

class RewardedVideoModuleImplementor : public EventAdsImplementor, public IRewardedVideo {
 public:
  static constexpr float FullyWatchEventDelay = 0.5f;  // real seconds

  brisvane::AdType AdType() const override { return AdType::RewardedVideo; }
  void Invoke_OnAdHide(Params p) override;
  void Invoke_OnAdFullyWatch(Params p) override;
  void Invoke_OnAdNeeded(Params p) override {
    if (!IsVideoAvailable()) p->ActionResultType = AdActionResultType::NotAvailable;
    EventAdsImplementor::Invoke_OnAdNeeded(std::move(p));
  }
  bool IsCloseWaitPending() const { return closeWait_.IsRunning(); }

 private:
  static engine::Routine CloseWait(std::weak_ptr<AdsLoader> weak, Params p);

  engine::RoutineHandle closeWait_;
  bool cutCloseWait_ = false;
};

}  // namespace brisvane

/*
 * Runs rewarded videos and interstitials through one shared Show, which picks an available module,
 * marks the controller as showing and hands the placement to the module. The two concrete
 * controllers supply the availability test and a small lambda that calls the module's own show
 * method, since the two methods have different names. Once a show has started, the caller's
 * callback is kept in advertisingHideCallback instead of being answered here.
 */
#pragma once
#include "sdk/advertising/IInterstitialController.h"
#include "sdk/advertising/IRewardedVideoController.h"
#include "sdk/mediationads/AdvertisingController.h"
#include "sdk/mediationads/InterstitialModuleImplementor.h"
#include "sdk/mediationads/RewardedVideoModuleImplementor.h"

namespace brisvane {

// Shows on the first available module; one show at a time.
template <class T>
class FullScreenController : public AdvertisingController<T> {
 protected:
  using Base = AdvertisingController<T>;
  // Answers NotAvailable when an ad is already showing, when no services are registered or when no
  // module is ready. A second request made during a show leaves the first one's stored callback
  // and placement untouched.
  template <class ShowFn>
  void Show(const std::string& placement, AdResultCallback outcome, ShowFn show) {
    const auto* found = this->FindAvailable();
    if (!this->IsShowing() && !this->advertisingServiceInfos.empty()) {
      this->advertisingHideCallback = outcome;
      this->SetAdvertisingPlacement(placement);
      if (found) {
        // The flag, callback and placement are in place before the call, so a module that reports
        // back from inside show finds them set.
        this->SetIsShowing(true);
        show(*found->controlledElement, placement);
        return;
      }
    }
    if (outcome) outcome(AdActionResultType::NotAvailable);
  }
};

class RewardedVideoController final : public FullScreenController<RewardedVideoModuleImplementor>, public IRewardedVideoController {
 public:
  // The placement argument plays no part: the answer is the same for each one.
  bool IsRewardedVideoAvailable(const std::string&) const override { return FindAvailable() != nullptr; }
  void ShowRewardedVideo(const std::string& placement, AdResultCallback outcome) override {
    Show(placement, std::move(outcome), [](RewardedVideoModuleImplementor& m, const std::string& p) { m.ShowVideo(p); });
  }
  // Not possible: a showing video is not stopped.
  void HideRewardedVideo(AdResultCallback outcome) override {
    SetIsShowing(false);
    if (outcome) outcome(AdActionResultType::Error);
    Brisvane::Logger().LogError("HideRewardedVideo method for IRewardedVideo not implemented");
  }

 protected:
  bool IsModuleAvailable(const RewardedVideoModuleImplementor& m) const override { return m.IsVideoAvailable(); }
};

class InterstitialController final : public FullScreenController<InterstitialModuleImplementor>, public IInterstitialController {
 public:
  bool IsInterstitialAvailable(const std::string&) const override { return FindAvailable() != nullptr; }
  void ShowInterstitial(const std::string& placement, AdResultCallback outcome) override {
    Show(placement, std::move(outcome), [](InterstitialModuleImplementor& m, const std::string& p) { m.ShowInterstitial(p); });
  }
  void HideInterstitial(AdResultCallback outcome) override {
    SetIsShowing(false);
    if (outcome) outcome(AdActionResultType::Error);
    Brisvane::Logger().LogError("HideInterstitial method for IInterstitial not implemented");
  }

 protected:
  bool IsModuleAvailable(const InterstitialModuleImplementor& m) const override { return m.IsInterstitialAvailable(); }
};

}  // namespace brisvane

/*
 * Binds the shared full-screen logic to the SDK's interstitial and rewarded calls. Each class
 * picks its generic base and adapter interface as template arguments and fills the hooks with the
 * calls for its format, passing the ad unit id that InitializeModule stored. The shared base
 * decides when the hooks run and guards them against a missing SDK, which is why the one-line
 * overrides do not check for it.
 */
#pragma once
#include "sdk/adnetwork/AppLovinAdvertisingServiceImplementor.h"
#include "sdk/adnetwork/AppLovinFullScreenModule.h"

namespace brisvane {

// The second template argument limits the first-load requests to adapters that implement the
// interstitial interface.
class AppLovinInterstitialModuleImplementor final
    : public AppLovinFullScreenModule<GenericInterstitialModule<AppLovinAdvertisingServiceImplementor>, IAppLovinCustomInterAdapter> {
 public:
  // True only when a load has succeeded since the last one began and the SDK also reports the unit
  // ready.
  bool IsInterstitialAvailable() const override { return IsLoadedAndReady(); }
  void ShowInterstitial(const std::string& placement) override;
  // Public entry for the helper; DestroyLoaded itself returns quietly when the unit is not ready.
  void DestroyInterstitial() { DestroyLoaded(); }

 protected:
  // Returns a reference into the SDK object, so sdk_ must be set before the call.
  clients::AdMediationSdk::FullScreenCallbacks& Callbacks() override { return sdk_->Interstitial; }
  void SdkLoad() override { sdk_->LoadInterstitial(_adUnitId); }
  bool SdkIsReady() const override { return sdk_->IsInterstitialReady(_adUnitId); }
  // Passes cachedPlacement, which ShowInterstitial has to store beforehand.
  void SdkShow() override { sdk_->ShowInterstitial(_adUnitId, cachedPlacement); }
  engine::Routine RequestFrom(IAppLovinCustomInterAdapter& a) override { return a.RequestInterAd(_adUnitId); }
  // A true answer makes the module skip this adapter, so it does not request the same format
  // twice.
  bool HasRequested(const IAppLovinCustomInterAdapter& a) const override { return a.IsInterRequested(); }
  const char* RetryLabel() const override { return "Interstitial"; }
  const char* DestroyFailText() const override { return "Failed to destroy inter ad: "; }
  AdDestroyData Destroy(IAdHelper& helper) override { return helper.TryDestroyInterstitialAd(_adUnitId); }
  std::shared_ptr<IAppLovinAdModuleHelper> ModuleHelper() override;
  // An interstitial always closes with Success, after its fully-watched notice.
  void OnHidden(const clients::AdInfo& info) override;
};

// Same structure as the interstitial module, with the rewarded calls and an extra subscription for
// the reward.
class AppLovinRewardedVideoModuleImplementor final
    : public AppLovinFullScreenModule<GenericRewardedVideoModule<AppLovinAdvertisingServiceImplementor>, IAppLovinCustomRewardedAdapter> {
 public:
  bool IsVideoAvailable() const override { return IsLoadedAndReady(); }
  void ShowVideo(const std::string& placement) override;
  void DestroyRewarded() { DestroyLoaded(); }

 protected:
  // Has to be the rewarded set: with the interstitial one, load results would arrive for the other
  // format's unit and be dropped by the unit check.
  clients::AdMediationSdk::FullScreenCallbacks& Callbacks() override { return sdk_->Rewarded; }
  void SdkLoad() override { sdk_->LoadRewardedAd(_adUnitId); }
  bool SdkIsReady() const override { return sdk_->IsRewardedAdReady(_adUnitId); }
  // Relies on ShowVideo having stored the placement, as the SDK call takes it from
  // cachedPlacement.
  void SdkShow() override { sdk_->ShowRewardedAd(_adUnitId, cachedPlacement); }
  engine::Routine RequestFrom(IAppLovinCustomRewardedAdapter& a) override { return a.RequestRewardedAd(_adUnitId); }
  bool HasRequested(const IAppLovinCustomRewardedAdapter& a) const override { return a.IsRewardedRequested(); }
  const char* RetryLabel() const override { return "Rewarded"; }
  const char* DestroyFailText() const override { return "Failed to destroy rewarded ad: "; }
  AdDestroyData Destroy(IAdHelper& helper) override { return helper.TryDestroyRewardedAd(_adUnitId); }
  std::shared_ptr<IAppLovinAdModuleHelper> ModuleHelper() override;
  void SubscribeExtra(const std::weak_ptr<const void>& owner) override;
  // The grace of the base decides Skip or Success; the reload follows the closed notice.
  void OnHidden(const clients::AdInfo& info) override { Invoke_OnAdHide(Record(AdActionResultType::Unknown, &info)); }
};

}  // namespace brisvane

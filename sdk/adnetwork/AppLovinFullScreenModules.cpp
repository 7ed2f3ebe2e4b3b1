/*
 * Carries out the parts in which the interstitial and rewarded modules differ: showing, what
 * follows a closed advertisement, and finding the matching helper. Both show paths store the
 * placement, announce the attempt and then call the SDK. The interstitial reloads directly when
 * hidden, while the rewarded module reloads on its own closed notice.
 */
#include "sdk/adnetwork/AppLovinFullScreenModules.h"

namespace brisvane {

void AppLovinInterstitialModuleImplementor::ShowInterstitial(const std::string& placement) {
  // Stored first because SdkShow reads cachedPlacement.
  cachedPlacement = placement;
  Invoke_OnAdTryShow(CreateAdActionParameters(AdActionResultType::Unknown));
  if (sdk_) SdkShow();
}

void AppLovinInterstitialModuleImplementor::OnHidden(const clients::AdInfo& info) {
  // One record serves both notices, so a listener that changes it would affect the second. The
  // reload comes last, after listeners have heard of the closing.
  auto p = Record(AdActionResultType::Unknown, &info);
  Invoke_OnAdFullyWatch(p);
  Invoke_OnAdHide(p);
  LoadAd();
}

std::shared_ptr<IAppLovinAdModuleHelper> AppLovinInterstitialModuleImplementor::ModuleHelper() {
  auto helper = Locator().Resolve<IAppLovinHelper>();
  return helper ? helper->Interstitial() : nullptr;
}

void AppLovinRewardedVideoModuleImplementor::ShowVideo(const std::string& placement) {
  cachedPlacement = placement;
  Invoke_OnAdTryShow(CreateAdActionParameters(AdActionResultType::Unknown));
  if (sdk_) SdkShow();
}

void AppLovinRewardedVideoModuleImplementor::SubscribeExtra(const std::weak_ptr<const void>& owner) {
  // Uses sdk_ unchecked, since InitializeModule calls this hook only with an SDK present. The
  // reward callback, not the hiding, counts as fully watched.
  sdk_->Rewarded.OnAdReceivedReward.Add(owner, [this](const std::string&, const clients::AdInfo& info) {
    Invoke_OnAdFullyWatch(Record(AdActionResultType::Unknown, &info));
  });
  OnAdClosed.Add(owner, [this](const IMediationAdActionParams& p) {
    if (p.AdType == AdType::RewardedVideo) LoadAd();
  });
}

std::shared_ptr<IAppLovinAdModuleHelper> AppLovinRewardedVideoModuleImplementor::ModuleHelper() {
  auto helper = Locator().Resolve<IAppLovinHelper>();
  return helper ? helper->Rewarded() : nullptr;
}

}  // namespace brisvane

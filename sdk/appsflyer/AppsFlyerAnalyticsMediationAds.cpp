/*
 * Turns mediation ad callbacks into AppsFlyer events. A fully watched ad is looked up in the view
 * counter, and a milestone event goes out through the analytics service when the count qualifies.
 * An impression takes another path: its revenue goes straight to the client and to the log,
 * without the milestone rules.
 */
#include "sdk/appsflyer/AppsFlyerAnalyticsMediationAds.h"

#include "clients/appsflyer/AppsFlyerSdk.h"
#include "sdk/analytics/AnalyticsMediationAdsService.h"
#include "sdk/appsflyer/AppsFlyerConstants.h"
#include "sdk/core/Brisvane.h"

namespace brisvane {

AppsFlyerAnalyticsMediationAds::AppsFlyerAnalyticsMediationAds(std::shared_ptr<IAnalyticsMediationAdsService> service,
                                                               std::shared_ptr<IAnalytics> analyticsService)
    : AbstractAnalyticsMediationAds(std::move(service), std::move(analyticsService)) {
  // Without an override entry both optionals stay empty, and the milestone check then gets a null
  // set together with the built-in maximum.
  if (const auto* entry = GetConstantsOverride(AnalyticsOverridableModule::AppsFlyer)) {
    _rewardedEventsOverride = entry->RewardedEventsOverrideHash();
    _interstitialEventsOverride = entry->InterstitialEventsOverrideHash();
  }
}

void AppsFlyerAnalyticsMediationAds::SendAdFullyWatched(const IMediationAdActionParams& params) {
  // The ad service is held weakly, so it is locked for the length of the call; if it or the
  // analytics is gone, the view goes unreported.
  auto service = mediationAdsService.lock();
  if (!service || !analytics) return;
  if (params.AdType == AdType::RewardedVideo) {
    const int count = service->GetFullViewsCount(AdType::RewardedVideo);
    const auto* set = _rewardedEventsOverride ? &*_rewardedEventsOverride : nullptr;
    // The count becomes part of the event name: the 10th rewarded view is sent as af_ad_reward10,
    // with no properties.
    if (IsShouldNotify(count, AppsFlyerConstants::MaxRewardedVideosCount, set))
      analytics->SendEvent(AppsFlyerConstants::RewardedWatched + std::to_string(count), nullptr, false);
  } else if (params.AdType == AdType::Interstitial) {
    const int count = service->GetFullViewsCount(AdType::Interstitial);
    const auto* set = _interstitialEventsOverride ? &*_interstitialEventsOverride : nullptr;
    if (IsShouldNotify(count, AppsFlyerConstants::MaxInterstitialsCount, set))
      analytics->SendEvent(AppsFlyerConstants::InterWatched + std::to_string(count), nullptr, false);
  } else {
    Brisvane::Logger().LogWarning("AppsFlyerAnalyticsMediationAds: Not supported AdType (" + ToString(params.AdType) + ")");
  }
}

clients::MediationNetwork AppsFlyerAnalyticsMediationAds::GetMediationNetwork(const std::string& mediationName) {
  // Names must match exactly, including case. "Editor" maps to Custom quietly, while an unknown
  // name also gives Custom but logs an error, so its revenue is still reported.
  if (mediationName == "IronSource") return clients::MediationNetwork::IronSource;
  if (mediationName == "AppLovin") return clients::MediationNetwork::ApplovinMax;
  if (mediationName == "Editor") return clients::MediationNetwork::Custom;
  Brisvane::Logger().LogError("Not supported mediation: " + mediationName + ".");
  return clients::MediationNetwork::Custom;
}

void AppsFlyerAnalyticsMediationAds::SendAdImpressionReceived(const IMediationAdActionParams& params) {
  clients::AFAdRevenueData data{params.AdNetworkName, GetMediationNetwork(params.MediationName), "USD", params.Revenue};
  char revenue[64];
  // %g keeps six significant digits for the log text, so 0.0123456789 prints as 0.0123457; the
  // client gets the unrounded value in data.
  std::snprintf(revenue, sizeof revenue, "%g", params.Revenue);
  Brisvane::Logger().LogEvent(AppsFlyerConstants::ServiceName,
                              "Revenue: Format: " + ToString(params.AdType) + ", Mediation: " + params.MediationName +
                                  ", AdNetwork: " + params.AdNetworkName + ", Revenue: " + revenue,
                              static_cast<const VariantMap*>(nullptr));
  clients::AppsFlyerSdk::Instance().logAdRevenue(data, {});
}

}  // namespace brisvane

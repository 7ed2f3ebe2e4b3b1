/*
 * Decides which mediated-ad reports become analytics events. The constructor collects the
 * milestone overrides and the network names to filter, and both stay unchanged afterwards. A fully
 * watched ad is checked against the service's view count and may send one numbered event; an
 * impression is packed once and sent under one or two names, depending on the filter.
 */
#include "sdk/firebase/FirebaseAnalyticsMediationAds.h"

#include <algorithm>
#include <cctype>

#include "sdk/analytics/AnalyticsMediationAdsService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/firebase/FirebaseConstants.h"
#include "sdk/firebase/FirebaseRevenueFilterSettings.h"

namespace brisvane {
namespace {
std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
// An empty string counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }
}  // namespace

FirebaseAnalyticsMediationAds::FirebaseAnalyticsMediationAds(std::shared_ptr<IAnalyticsMediationAdsService> service,
                                                             std::shared_ptr<IAnalytics> analytics)
    : AbstractAnalyticsMediationAds(std::move(service), std::move(analytics)) {
  if (const auto* data = GetConstantsOverride(AnalyticsOverridableModule::Firebase)) {
    _rewardedEventsOverride = data->RewardedEventsOverrideHash();
    _interstitialEventsOverride = data->InterstitialEventsOverrideHash();
  }
  // Either early return leaves _networksToIgnore empty, so no network is filtered.
  if (!FirebaseRevenueFilterSettings::DoesInstanceExist()) return;
  const auto& settings = FirebaseRevenueFilterSettings::Instance();
  if (!settings.RevenueFilterEnabled()) return;
  for (const auto& name : settings._networksToFilter) {
    // A blank name would occur in every network name and silence "ad_impression" altogether.
    if (IsBlank(name)) {
      Brisvane::Logger().LogWarning("FirebaseRevenueFilterSettings: a blank network name is ignored");
      continue;
    }
    // Duplicates are dropped by exact comparison, so "Net" and "net" both stay; IsIgnoredNetwork
    // ignores case, so the extra entry changes no result.
    if (std::find(_networksToIgnore.begin(), _networksToIgnore.end(), name) == _networksToIgnore.end())
      _networksToIgnore.push_back(name);
  }
}

void FirebaseAnalyticsMediationAds::SendAdFullyWatched(const IMediationAdActionParams& params) {
  auto service = mediationAdsService.lock();
  // The service is held weakly and supplies the count, so nothing can be sent once it is gone.
  if (!service || !analytics) return;
  switch (params.AdType) {
    case AdType::RewardedVideo: {
      const int n = service->GetFullViewsCount(AdType::RewardedVideo);
      // Null tells IsShouldNotify that there is no override set; otherwise the pointer refers to
      // the member's own set, which outlives the call.
      const auto* set = _rewardedEventsOverride ? &*_rewardedEventsOverride : nullptr;
      if (IsShouldNotify(n, FirebaseConstants::MaxRewardedVideosCount, set))
        analytics->SendEvent(FirebaseConstants::EventNames::AdReward + std::to_string(n), nullptr, false);
      break;
    }
    case AdType::Interstitial: {
      // The service's count is both tested and appended to the event name, so a count of 15 that
      // passes the test ends the name in "15".
      const int n = service->GetFullViewsCount(AdType::Interstitial);
      const auto* set = _interstitialEventsOverride ? &*_interstitialEventsOverride : nullptr;
      if (IsShouldNotify(n, FirebaseConstants::MaxInterstitialsCount, set))
        analytics->SendEvent(FirebaseConstants::EventNames::AdInterstitial + std::to_string(n), nullptr, false);
      break;
    }
    default:
      Brisvane::Logger().LogWarning("FirebaseAnalyticsMediationAds: Not supported AdType (" + ToString(params.AdType) + ")");
      break;
  }
}

bool FirebaseAnalyticsMediationAds::IsIgnoredNetwork(const std::string& adNetworkName) const {
  // The match is a substring search without regard to case: the filter "net" catches "MyNetwork".
  // An empty network name matches nothing, because the constructor keeps no blank filters.
  const std::string network = Lower(adNetworkName);
  return std::any_of(_networksToIgnore.begin(), _networksToIgnore.end(),
                     [&](const std::string& name) { return network.find(Lower(name)) != std::string::npos; });
}

void FirebaseAnalyticsMediationAds::SendAdImpressionReceived(const IMediationAdActionParams& params) {
  if (!analytics) return;
  using P = FirebaseConstants::EventParameters;
  VariantMap properties;
  properties.Set(P::AdPlatform, params.MediationName);
  properties.Set(P::AdSource, params.AdNetworkName);
  properties.Set(P::AdUnitName, params.AdTypeName);
  properties.Set(P::AdFormat, params.AdFormatName);
  properties.Set(P::Placement, params.Placement);
  properties.Set(P::Currency, "USD");
  // The revenue goes out unconverted beside the fixed "USD", so params.Revenue has to be in
  // dollars already.
  properties.Set(P::Value, params.Revenue);
  // Sent before the filter is consulted, so a filtered network still appears under this event
  // name.
  analytics->SendEvent(FirebaseConstants::EventNames::CustomAdImpressionEventName, &properties, false);
  if (!IsIgnoredNetwork(params.AdNetworkName))
    analytics->SendEvent(FirebaseConstants::EventNames::AdImpressionEventName, &properties, false);
}

}  // namespace brisvane

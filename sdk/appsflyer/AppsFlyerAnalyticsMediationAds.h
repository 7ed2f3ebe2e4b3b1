#pragma once
// AppsFlyer advertisement milestones ("af_ad_reward" + count for the 5th and 10th fully watched
// rewarded video, "af_ad_interstitial" + count for the 5th, 10th and 15th interstitial, or the
// override sets) and the impression revenue handed to the client's logAdRevenue.
#include <optional>
#include <set>

#include "clients/appsflyer/AppsFlyerTypes.h"
#include "sdk/analytics/AbstractAnalyticsMediationAds.h"

namespace brisvane {

class AppsFlyerAnalyticsMediationAds final : public AbstractAnalyticsMediationAds {
 public:
  AppsFlyerAnalyticsMediationAds(std::shared_ptr<IAnalyticsMediationAdsService> service, std::shared_ptr<IAnalytics> analytics);

  void SendAdFullyWatched(const IMediationAdActionParams& params) override;
  void SendAdImpressionReceived(const IMediationAdActionParams& params) override;

  // "IronSource", "AppLovin", "Editor"; anything else is Custom with an error line.
  static clients::MediationNetwork GetMediationNetwork(const std::string& mediationName);

 private:
  std::optional<std::set<int>> _rewardedEventsOverride;
  std::optional<std::set<int>> _interstitialEventsOverride;
};

}  // namespace brisvane

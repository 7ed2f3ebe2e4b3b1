#pragma once
// Mediated-ad reports for Firebase: watch milestones ("af_ad_reward" + n at every 5th rewarded
// video up to 10, "af_ad_interstitial" + n at every 5th interstitial up to 15, or the override
// sets) and every paid impression as "custom_ad_impression" and, unless its network is filtered
// out, "ad_impression". Every other hook stays empty.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/analytics/AbstractAnalyticsMediationAds.h"

namespace brisvane {

class FirebaseAnalyticsMediationAds final : public AbstractAnalyticsMediationAds {
 public:
  FirebaseAnalyticsMediationAds(std::shared_ptr<IAnalyticsMediationAdsService> service, std::shared_ptr<IAnalytics> analytics);

  void SendAdFullyWatched(const IMediationAdActionParams& params) override;
  void SendAdImpressionReceived(const IMediationAdActionParams& params) override;

  const std::vector<std::string>& networksToIgnore() const { return _networksToIgnore; }

 private:
  bool IsIgnoredNetwork(const std::string& adNetworkName) const;

  std::optional<std::set<int>> _rewardedEventsOverride;
  std::optional<std::set<int>> _interstitialEventsOverride;
  std::vector<std::string> _networksToIgnore;
};

}  // namespace brisvane

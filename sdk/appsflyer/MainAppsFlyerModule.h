#pragma once
// The built-in AppsFlyer module: level milestones, advertisement milestones and revenue,
// cross-promotion impressions, and the conversion source.
#include "sdk/appsflyer/AppsFlyerAnalyticsCrossPromoAds.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsMediationAds.h"
#include "sdk/appsflyer/AppsFlyerConversionSource.h"
#include "sdk/appsflyer/IAppsFlyerModule.h"

namespace brisvane {

class MainAppsFlyerModule final : public AbstractAppsFlyerModule {
 public:
  bool TryGetGameAnalytics(std::shared_ptr<IAnalyticsGame>& analytics) override;
  // Registers a conversion source with the user service; answers false.
  bool TryGetUserAnalytics(std::shared_ptr<IAnalyticsUser>& analytics) override;
  // RewardedVideo, Interstitial and Banner: the one mediated-ads object.
  bool TryGetMediationAdsAnalytics(AdType adType, std::shared_ptr<IAnalyticsMediationAds>& analytics) override;
  // Banner and InGameAds: the one cross-promotion object.
  bool TryGetCrossPromoAnalytics(AdType adType, std::shared_ptr<IAnalyticsCrossPromoAds>& analytics) override;

 private:
  std::shared_ptr<IAnalytics> Sink() const { return std::dynamic_pointer_cast<IAnalytics>(Analytics()); }
  // Weak: the dispatch services hold the reporters, and a reporter holds the service, which holds
  // this module.
  std::weak_ptr<AppsFlyerAnalyticsCrossPromoAds> _analyticsCrossPromoAds;
  std::weak_ptr<AppsFlyerAnalyticsMediationAds> _analyticsMediationAds;
};

}  // namespace brisvane

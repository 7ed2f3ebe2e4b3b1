#pragma once
// AppsFlyer cross-promotion impressions: recorded through the client with af_adset, af_ad,
// af_ad_id and af_siteid. Other cross-promotion notifications do nothing.
#include "sdk/analytics/AbstractAnalyticsCrossPromoAds.h"

namespace brisvane {

class AppsFlyerAnalyticsCrossPromoAds final : public AbstractAnalyticsCrossPromoAds {
 public:
  void SendAdImpressionReceived(const ICrossPromoAdActionParams& params) override;
};

}  // namespace brisvane

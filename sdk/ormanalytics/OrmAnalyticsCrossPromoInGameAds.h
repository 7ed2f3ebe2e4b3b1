#pragma once
// Cross-promotion in-game events of OrmAnalytics: the base's, unchanged.
#include "sdk/analytics/AbstractAnalyticsCrossPromoInGameAdsWithCounters.h"

namespace brisvane {

class OrmAnalyticsCrossPromoInGameAds final : public AbstractAnalyticsCrossPromoInGameAdsWithCounters {
 public:
  using AbstractAnalyticsCrossPromoInGameAdsWithCounters::AbstractAnalyticsCrossPromoInGameAdsWithCounters;
};

}  // namespace brisvane

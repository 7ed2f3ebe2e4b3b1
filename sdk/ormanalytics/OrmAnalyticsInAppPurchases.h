#pragma once
// Purchase events of OrmAnalytics under the default names, unchanged.
#include "sdk/analytics/AbstractAnalyticsInAppPurchases.h"

namespace brisvane {

class OrmAnalyticsInAppPurchases final : public AbstractAnalyticsInAppPurchases {
 public:
  using AbstractAnalyticsInAppPurchases::AbstractAnalyticsInAppPurchases;
};

}  // namespace brisvane

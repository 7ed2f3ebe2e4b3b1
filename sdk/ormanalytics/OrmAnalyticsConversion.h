#pragma once
// Conversion events of OrmAnalytics: the base's "conversion_info", unchanged.
#include "sdk/analytics/AbstractAnalyticsConversion.h"

namespace brisvane {

class OrmAnalyticsConversion final : public AbstractAnalyticsConversion {
 public:
  using AbstractAnalyticsConversion::AbstractAnalyticsConversion;
};

}  // namespace brisvane

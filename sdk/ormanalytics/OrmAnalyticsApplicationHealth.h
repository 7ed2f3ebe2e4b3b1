#pragma once
// Application-health events of OrmAnalytics: the base's, unchanged.
#include "sdk/analytics/AbstractApplicationHealthAnalytics.h"

namespace brisvane {

class OrmAnalyticsApplicationHealth final : public AbstractApplicationHealthAnalytics {
 public:
  using AbstractApplicationHealthAnalytics::AbstractApplicationHealthAnalytics;
};

}  // namespace brisvane

#pragma once
// Mediation start-up and custom-adapter events of OrmAnalytics; "med_sdk_init" is not sent.
#include "sdk/analytics/AbstractAnalyticsAdMediations.h"

namespace brisvane {

class OrmAnalyticsAdMediations final : public AbstractAnalyticsAdMediations {
 public:
  using AbstractAnalyticsAdMediations::AbstractAnalyticsAdMediations;
  void SendMediationInit(const std::string&, const std::string&) override {}
};

}  // namespace brisvane

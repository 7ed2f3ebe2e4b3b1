#pragma once
// Remote-configuration events of OrmAnalytics (the base's), and A/B-test properties handed to the
// service when it is the OrmAnalytics one.
#include "sdk/analytics/AbstractRemoteConfigAnalytics.h"

namespace brisvane {

class OrmAnalyticsRemotes final : public AbstractRemoteConfigAnalytics {
 public:
  using AbstractRemoteConfigAnalytics::AbstractRemoteConfigAnalytics;
  void SetAbProperties(const std::string& remoteServiceAbbreviation, const std::map<std::string, std::string>& properties) override;
};

}  // namespace brisvane

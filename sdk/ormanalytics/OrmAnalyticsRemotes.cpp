/*
 * Adds a second step to the base's handling of A/B-test properties.
 */
#include "sdk/ormanalytics/OrmAnalyticsRemotes.h"

#include "sdk/analytics/AdapterContracts.h"

namespace brisvane {

void OrmAnalyticsRemotes::SetAbProperties(const std::string& remoteServiceAbbreviation,
                                          const std::map<std::string, std::string>& properties) {
  AbstractRemoteConfigAnalytics::SetAbProperties(remoteServiceAbbreviation, properties);
  // The cast gives null for a null sink or another service type, and the step is then skipped
  // silently.
  if (auto orm = std::dynamic_pointer_cast<IOrmAnalytics>(analytics)) orm->SetAbProperties(remoteServiceAbbreviation, properties);
}

}  // namespace brisvane

#pragma once
// The GameAnalytics service as other SDK code sees it: generic events plus the library's own
// progression and ad events.
#include <string>

#include "clients/gameanalytics/GameAnalyticsClient.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class IGameAnalytics : public virtual IAnalytics {
 public:
  virtual void SendGameEvent(clients::GAProgressionStatus progressionStatus, const std::string& progression01,
                             const VariantMap* properties) = 0;
  virtual void SendAdEvent(clients::GAAdAction adAction, clients::GAAdType adType, const std::string& sdkName,
                           const std::string& placement, const VariantMap* properties) = 0;
};

}  // namespace brisvane

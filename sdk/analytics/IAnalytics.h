#pragma once
// One outside analytics service as an event sink. Derive from it virtually: a service class is
// often both an AbstractAnalyticsService and a per-service contract that extends IAnalytics.
#include <string>

#include "sdk/core/Variant.h"

namespace brisvane {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual std::string ServiceName() const = 0;
  // `properties` may be null.
  virtual void SendEvent(const std::string& eventName, const VariantMap* properties, bool force) = 0;
  void SendEvent(const std::string& eventName, const VariantMap& properties, bool force) { SendEvent(eventName, &properties, force); }
};

}  // namespace brisvane

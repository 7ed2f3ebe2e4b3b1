#pragma once
// Base of the conversion reporters: {"_service": the source's name} then the attribution data,
// as "conversion_info", forced.
#include <memory>
#include <string>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class AbstractAnalyticsConversion : public IAnalyticsConversion {
 public:
  explicit AbstractAnalyticsConversion(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {}

  virtual std::string ConversionEventName() const { return "conversion_info"; }
  virtual std::string ServiceParameter() const { return "_service"; }

  void SendConversion(const std::string& serviceName, const VariantMap& data) override;

 protected:
  std::shared_ptr<IAnalytics> analytics;
};

}  // namespace brisvane

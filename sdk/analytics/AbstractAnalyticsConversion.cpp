/*
 * Sends attribution data as one forced event, with the source's name set first; without an
 * analytics object it does nothing.
 */
#include "sdk/analytics/AbstractAnalyticsConversion.h"

#include "sdk/core/CommonUtility.h"

namespace brisvane {

void AbstractAnalyticsConversion::SendConversion(const std::string& serviceName, const VariantMap& data) {
  if (!analytics) return;
  VariantMap d;
  d.Set(ServiceParameter(), serviceName);
  CommonUtility::Add(d, data, false);
  analytics->SendEvent(ConversionEventName(), d, true);
}

}  // namespace brisvane

#pragma once
// Base of the deep-link reporters: nothing is sent until an adapter overrides it.
#include "sdk/analytics/AnalyticsInterfaces.h"

namespace brisvane {

class AbstractDeepLinkAnalytics : public IDeepLinkAnalytics {
 public:
  void SendDeepLinkReceived(const std::string&, const VariantMap&) override {}
};

}  // namespace brisvane

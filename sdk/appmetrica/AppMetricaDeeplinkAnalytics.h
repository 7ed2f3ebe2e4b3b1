#pragma once
// The AppsFlyer deep link for AppMetrica: "appsflyer_deeplink_received" with the link's pairs.
#include <memory>

#include "sdk/analytics/AbstractDeepLinkAnalytics.h"
#include "sdk/appmetrica/IAppMetricaAnalytics.h"

namespace brisvane {

class AppMetricaDeeplinkAnalytics final : public AbstractDeepLinkAnalytics {
 public:
  explicit AppMetricaDeeplinkAnalytics(std::shared_ptr<IAppMetricaAnalytics> analytics) : _analytics(std::move(analytics)) {}
  // Only for the service name "appsflyer", in any letter case.
  void SendDeepLinkReceived(const std::string& serviceName, const VariantMap& deepLink) override;

 private:
  std::shared_ptr<IAppMetricaAnalytics> _analytics;
};

}  // namespace brisvane

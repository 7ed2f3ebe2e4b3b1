#pragma once
// "appsflyer_deeplink_received" with the deep link's pairs, for deep links of the service
// "appsflyer" (any letter case) only.
#include <memory>

#include "sdk/analytics/AbstractDeepLinkAnalytics.h"
#include "sdk/analytics/AdapterContracts.h"

namespace brisvane {

class OrmAnalyticsDeepLinkAnalytics final : public AbstractDeepLinkAnalytics {
 public:
  // `analytics` is the service, kept as its event sink.
  explicit OrmAnalyticsDeepLinkAnalytics(std::shared_ptr<IAnalytics> analytics) : analytics_(std::move(analytics)) {}
  void SendDeepLinkReceived(const std::string& serviceName, const VariantMap& deepLink) override;

 private:
  std::shared_ptr<IAnalytics> analytics_;
};

}  // namespace brisvane

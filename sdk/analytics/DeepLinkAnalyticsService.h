/*
 * Fans a received deep link out to the registered receivers, handing each one the same service
 * name and data. The service implements the receivers' own interface, so the code that reports a
 * link needs no knowledge of how many there are.
 */
#pragma once
#include <memory>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/Registry.h"

namespace brisvane {

class IDeepLinkAnalyticsService : public IDeepLinkAnalytics {
 public:
  virtual void AddDeepLinkAnalytics(std::shared_ptr<IDeepLinkAnalytics> deepLink) = 0;
};

class DeepLinkAnalyticsService final : public IDeepLinkAnalyticsService {
 public:
  void AddDeepLinkAnalytics(std::shared_ptr<IDeepLinkAnalytics> deepLink) override { items_.Add(std::move(deepLink), this); }
  void SendDeepLinkReceived(const std::string& serviceName, const VariantMap& deepLink) override {
    items_.ForEach([&](IDeepLinkAnalytics& x) { x.SendDeepLinkReceived(serviceName, deepLink); });
  }

 private:
  Registry<IDeepLinkAnalytics> items_;
};

}  // namespace brisvane

#pragma once
// Hands identifiers from one outside service to another: the Firebase app-instance id and the
// AppsFlyer device id to OrmAnalytics. Bound as a lazy singleton by the analytics module.
#include <memory>
#include <optional>
#include <string>

#include "sdk/analytics/AdapterContracts.h"
#include "sdk/core/IResolvable.h"

namespace brisvane {

class AnalyticsServicesEvents final : public IResolvable, public std::enable_shared_from_this<AnalyticsServicesEvents> {
 public:
  static constexpr float AppsFlyerIdCheckIntervalSeconds = 30.f;

  void ResolveDependencies(ServiceLocator& serviceLocator) override { locator_ = &serviceLocator; }
  // When both Firebase and OrmAnalytics are bound: asks Firebase for its id and hands it over.
  void SendFirebaseIdIfNeeded();
  // A routine on the root: reads the AppsFlyer id now and every 30 real seconds, and hands each
  // changed id to OrmAnalytics; it ends quietly when either service is missing.
  void StartAppsFlyerIdCheck();
  const std::optional<std::string>& lastAppsFlyerId() const { return lastAppsFlyerId_; }

 private:
  ServiceLocator& Locator() const;
  std::shared_ptr<IOrmAnalytics> OrmAnalytics();

  ServiceLocator* locator_ = nullptr;
  std::shared_ptr<IOrmAnalytics> orm_;
  std::optional<std::string> lastAppsFlyerId_;
};

}  // namespace brisvane

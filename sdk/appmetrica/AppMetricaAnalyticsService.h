#pragma once
// The AppMetrica service: activates the client with the api key and reports every accepted event,
// with its properties as JSON text; a forced event sends the client's buffer at once.
#include <memory>

#include "sdk/analytics/AbstractAnalyticsService.h"
#include "sdk/appmetrica/IAppMetricaAnalytics.h"
#include "sdk/core/IResolvable.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/Settings.h"
#include "sdk/appmetrica/AppMetricaSettings.h"

namespace brisvane {

class AppMetricaAnalyticsService final : public AbstractAnalyticsService, public IAppMetricaAnalytics, public IResolvable {
 public:
  void Initialize(bool isTrackingEnabled) override;
  std::string ServiceName() const override;
  int Priority() const override { return 0; }
  void ResolveDependencies(ServiceLocator& serviceLocator) override;

 protected:
  std::shared_ptr<IEventFilter> EventFilter() const override;
  void SendEventToService(const std::string& eventName, const VariantMap* properties, bool force) override;

 private:
  std::shared_ptr<AppMetricaSettings> _appMetricaSettings;
  std::shared_ptr<LoggingSettings> _loggingSettings;
};

// Sends the client's queued events now.
class AppMetricaUtility {
 public:
  static void ForceSendEvents();
};

}  // namespace brisvane

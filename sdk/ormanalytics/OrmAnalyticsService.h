#pragma once
// The OrmAnalytics analytics service (priority 10: started before the others). Hands every event
// that passes the framework's checks to the client's default instance; a forced event is followed
// by one force-send. Reports the attribution and Firebase identifiers once per change.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdk/analytics/AbstractAnalyticsService.h"
#include "sdk/analytics/AdapterContracts.h"
#include "sdk/core/IResolvable.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/Settings.h"
#include "sdk/ormanalytics/OrmAnalytics.h"
#include "sdk/ormanalytics/OrmAnalyticsSettings.h"

namespace brisvane {

class OrmAnalyticsService final : public AbstractAnalyticsService, public IOrmAnalytics, public IResolvable {
 public:
  std::string ServiceName() const override;
  int Priority() const override { return 10; }
  void ResolveDependencies(ServiceLocator& serviceLocator) override;
  // Server, log switch, COPPA off, then the key; reports Success. A failing native bridge is
  // logged and reported as Failed.
  void Initialize(bool isTrackingEnabled) override;

  void ForceSendEvents() override;
  void SetAbProperties(const std::string& remoteServiceAbbreviation, const std::map<std::string, std::string>& properties) override;
  void RemoveAbProperties() override;
  void SetAppsFlyerId(const std::string& userId) override;
  void SetFirebaseId(const std::string& userId) override;
  void SetMinTimeBetweenSessionsMillis(int64_t millis);

  const std::shared_ptr<ormanalytics::OrmAnalytics>& client() const { return ormAnalytics; }

 protected:
  std::shared_ptr<IEventFilter> EventFilter() const override;
  void SendEventToService(const std::string& eventName, const VariantMap* properties, bool force) override;

 private:
  // Sends `eventName` (or `updateEventName` after another id) with {parameterName: userId},
  // forced, unless the stored hash under `saveKey` is already that of userId.
  void SendIdIfNeeded(const std::string& userId, const char* saveKey, const char* eventName, const char* updateEventName,
                      const char* parameterName);
  // False, with a warning, before Initialize took the client.
  bool HasClient(const char* operation) const;

  std::shared_ptr<ormanalytics::OrmAnalytics> ormAnalytics;
  std::shared_ptr<OrmAnalyticsSettings> ormAnalyticsSettings;
  std::shared_ptr<LoggingSettings> loggingSettings;
};

}  // namespace brisvane

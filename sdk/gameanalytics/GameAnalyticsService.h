#pragma once
// The GameAnalytics service: brings up the client library (its scene object under the analytics
// parent, info logging, initialisation, the mediation impression subscription) and always reports
// Success. Generic named events are refused: the library only takes its own event kinds.
#include <memory>

#include "sdk/analytics/AbstractAnalyticsService.h"
#include "sdk/core/IResolvable.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/gameanalytics/IGameAnalytics.h"

namespace brisvane {

class GameAnalyticsService final : public AbstractAnalyticsService, public IGameAnalytics, public IResolvable {
 public:
  static constexpr const char* Name = "GameAnalytics";

  void Initialize(bool isTrackingEnabled) override;
  std::string ServiceName() const override { return Name; }
  // Straight to SendEventToService, without the base's name and filter checks.
  void SendEvent(const std::string& eventName, const VariantMap* properties, bool force) override;
  using IAnalytics::SendEvent;
  void SendGameEvent(clients::GAProgressionStatus progressionStatus, const std::string& progression01,
                     const VariantMap* properties) override;
  void SendAdEvent(clients::GAAdAction adAction, clients::GAAdType adType, const std::string& sdkName, const std::string& placement,
                   const VariantMap* properties) override;
  void ResolveDependencies(ServiceLocator& serviceLocator) override;

 protected:
  std::shared_ptr<IEventFilter> EventFilter() const override;
  void SendEventToService(const std::string& eventName, const VariantMap* properties, bool force) override;

 private:
  ServiceLocator* _serviceLocator = nullptr;
  std::shared_ptr<LoggingSettings> _loggingSettings;
};

}  // namespace brisvane

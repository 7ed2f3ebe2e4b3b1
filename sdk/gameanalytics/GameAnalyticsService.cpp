/*
 * Brings up the GameAnalytics client and forwards progression and ad events to it.
 * ResolveDependencies is meant to run before Initialize, which uses the kept locator and logging
 * settings but can do without them. The typed send methods call the client and then write a log
 * line, while generic events end in an error log.
 */
#include "sdk/gameanalytics/GameAnalyticsService.h"

#include "sdk/analytics/AnalyticsFilter.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/ResourcesUtility.h"
#include "sdk/core/Settings.h"

namespace brisvane {

std::shared_ptr<IEventFilter> GameAnalyticsService::EventFilter() const { return AnalyticsFilter::GameAnalyticsFilter(); }

void GameAnalyticsService::ResolveDependencies(ServiceLocator& serviceLocator) {
  _serviceLocator = &serviceLocator;
  _loggingSettings = serviceLocator.Resolve<LoggingSettings>();
}

void GameAnalyticsService::Initialize(bool isTrackingEnabled) {
  AbstractAnalyticsService::Initialize(isTrackingEnabled);
  Brisvane::Logger().LogInfo("Initialize GameAnalytics");
  auto& client = clients::GameAnalyticsClient::Current();
  auto managerSettings = _serviceLocator ? _serviceLocator->Resolve<IAnalyticsManagerSettings>() : nullptr;
  // Without a locator or manager settings the parent stays null, and the client's object is
  // instantiated with no parent transform.
  engine::GameObject* parent = managerSettings ? managerSettings->ParentObject() : nullptr;
  ResourcesUtility::LoadAndInstantiate<clients::GameAnalyticsObject>(clients::GameAnalyticsClient::ResourceName,
                                                                     parent ? parent->transform() : nullptr);
  // Falls back to the global settings when no LoggingSettings was resolved, so the flag has a
  // value either way.
  const bool infoLogs = _loggingSettings ? _loggingSettings->IsExternalSdkInfoLogEnabled()
                                         : Brisvane::Settings().loggingSettings.IsExternalSdkInfoLogEnabled();
  // The log flag is set before the client initialises, so that it already applies during start-up.
  client.SetInfoLogBuild(infoLogs);
  client.Initialize();
  client.SubscribeMediationImpressions();
  // Comes last, so listeners that react by sending events find the client initialised and the
  // impression subscription made.
  InvokeOnServiceInitialized(InitializationStatus::Success);
}

void GameAnalyticsService::SendEvent(const std::string& eventName, const VariantMap* properties, bool force) {
  SendEventToService(eventName, properties, force);
}

void GameAnalyticsService::SendEventToService(const std::string&, const VariantMap*, bool) {
  Brisvane::Logger().LogError("GameAnalytics event sending not supported");
}

void GameAnalyticsService::SendGameEvent(clients::GAProgressionStatus progressionStatus, const std::string& progression01,
                                         const VariantMap* properties) {
  // The properties are not passed to the client; they appear in the log line alone. The status is
  // logged as its number: value 1 with "level_5" reads "1 - level_5".
  clients::GameAnalyticsClient::Current().NewProgressionEvent(progressionStatus, progression01);
  Brisvane::Logger().LogEvent(Name, std::to_string(static_cast<int>(progressionStatus)) + " - " + progression01, properties);
}

void GameAnalyticsService::SendAdEvent(clients::GAAdAction adAction, clients::GAAdType adType, const std::string& sdkName,
                                       const std::string& placement, const VariantMap* properties) {
  // Here too the properties go to the log and not to the client.
  clients::GameAnalyticsClient::Current().NewAdEvent(adAction, adType, sdkName, placement);
  Brisvane::Logger().LogEvent(Name,
                              std::to_string(static_cast<int>(adAction)) + " " + std::to_string(static_cast<int>(adType)) + " " +
                                  sdkName + " " + placement,
                              properties);
}

}  // namespace brisvane

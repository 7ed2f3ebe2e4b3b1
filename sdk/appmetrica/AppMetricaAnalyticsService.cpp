/*
 * Connects the SDK's event stream to the AppMetrica client. ResolveDependencies fetches the
 * settings, Initialize activates the client with them, and SendEventToService then passes events
 * on. The order matters, because Initialize works with whatever settings have been resolved by
 * then. The client is a shared instance, so a flush from another reporter also sends events queued
 * here.
 */
#include "sdk/appmetrica/AppMetricaAnalyticsService.h"

#include "clients/appmetrica/AppMetricaClient.h"
#include "sdk/analytics/AnalyticsFilter.h"
#include "sdk/appmetrica/AppMetricaConstants.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/JsonUtility.h"
#include "sdk/appmetrica/AppMetricaSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

std::string AppMetricaAnalyticsService::ServiceName() const { return AppMetricaConstants::ServiceName; }

std::shared_ptr<IEventFilter> AppMetricaAnalyticsService::EventFilter() const { return AnalyticsFilter::AppMetricaAnalyticsFilter(); }

void AppMetricaAnalyticsService::ResolveDependencies(ServiceLocator& serviceLocator) {
  // May be null when the SDK settings have no AppMetrica section, hence the check in Initialize.
  _appMetricaSettings = serviceLocator.Resolve<AppMetricaSettings>();
  _loggingSettings = serviceLocator.Resolve<LoggingSettings>();
}

void AppMetricaAnalyticsService::Initialize(bool isTrackingEnabled) {
  AbstractAnalyticsService::Initialize(isTrackingEnabled);
  Brisvane::Logger().LogInfo("Initialize AppMetrica");
  clients::AppMetricaConfig config;
  config.apiKey = _appMetricaSettings ? _appMetricaSettings->_appMetricaApiKey : std::string();
  // Falls back to the global settings when no logging settings were resolved.
  config.Logs = _loggingSettings ? _loggingSettings->IsExternalSdkInfoLogEnabled()
                                 : Brisvane::Settings().loggingSettings.IsExternalSdkInfoLogEnabled();
  clients::AppMetricaClient::Current().Activate(config);
  // Comes last, so that listeners told of the start find the client already activated.
  InvokeOnServiceInitialized(InitializationStatus::Success);
}

void AppMetricaAnalyticsService::SendEventToService(const std::string& eventName, const VariantMap* properties, bool force) {
  auto& client = clients::AppMetricaClient::Current();
  // A null map and an empty one are treated alike: the event goes out without a JSON body.
  if (properties && !properties->empty()) {
    // Serialized once, so the log shows exactly the text given to the client.
    const std::string json = JsonUtility::Serialize(*properties);
    client.ReportEvent(eventName, json);
    Brisvane::Logger().LogEvent(AppMetricaConstants::ServiceName, eventName, std::string_view(json));
  } else {
    client.ReportEvent(eventName);
    // The cast selects the overload that takes a property map, here with none.
    Brisvane::Logger().LogEvent(AppMetricaConstants::ServiceName, eventName, static_cast<const VariantMap*>(nullptr));
  }
  // After the report, so that the forced event is in the buffer when it is sent.
  if (force) AppMetricaUtility::ForceSendEvents();
}

// Sends the whole buffer, including earlier events that were not forced.
void AppMetricaUtility::ForceSendEvents() {
  Brisvane::Logger().LogInfo("AppMetrica ForceSendEvents");
  clients::AppMetricaClient::Current().SendEventsBuffer();
}

}  // namespace brisvane

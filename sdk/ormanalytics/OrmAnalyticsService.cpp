/*
 * Connects the framework's event flow to the OrmAnalytics client. ResolveDependencies supplies the
 * settings that Initialize reads, and Initialize takes the client and reports one status. Until
 * then, or after a failed start, the methods that need the client warn through HasClient and
 * return; their calls are dropped, not queued. Identifier reports go through the base's SendEvent
 * and so pass the same checks as other events.
 */
#include "sdk/ormanalytics/OrmAnalyticsService.h"

#include <exception>

#include "sdk/analytics/AnalyticsFilter.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/SaveUtility.h"
#include "sdk/ormanalytics/OrmAnalyticsConstants.h"
#include "sdk/ormanalytics/OrmAnalyticsSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

std::string OrmAnalyticsService::ServiceName() const { return OrmAnalyticsConstants::ServiceName; }

std::shared_ptr<IEventFilter> OrmAnalyticsService::EventFilter() const { return AnalyticsFilter::OrmAnalyticsFilter(); }

void OrmAnalyticsService::ResolveDependencies(ServiceLocator& serviceLocator) {
  ormAnalyticsSettings = serviceLocator.Resolve<OrmAnalyticsSettings>();
  // The pointer has no owner and only views the section, so the settings must outlive this
  // service.
  if (!ormAnalyticsSettings && Brisvane::Settings().ormAnalyticsSettings)  // not installed through the installer
    ormAnalyticsSettings = std::shared_ptr<OrmAnalyticsSettings>(std::shared_ptr<void>(), &*Brisvane::Settings().ormAnalyticsSettings);
  loggingSettings = serviceLocator.Resolve<LoggingSettings>();
}

void OrmAnalyticsService::Initialize(bool isTrackingEnabled) {
  AbstractAnalyticsService::Initialize(isTrackingEnabled);
  Brisvane::Logger().LogInfo("Initialize OrmAnalytics");
  // Without a settings section the start still goes ahead, with the default server "EU1".
  const OrmAnalyticsSettings fallback;
  const OrmAnalyticsSettings& settings = ormAnalyticsSettings ? *ormAnalyticsSettings : fallback;
  const bool externalLog = loggingSettings ? loggingSettings->IsExternalSdkInfoLogEnabled()
                                           : Brisvane::Settings().loggingSettings.IsExternalSdkInfoLogEnabled();
  try {
    ormAnalytics = ormanalytics::OrmAnalytics::Instance();
    // Init comes last, so that the server, log switch and COPPA setting are in place when the
    // client starts.
    ormAnalytics->SetServer(settings.PlatformServerName());
    ormAnalytics->EnableLog(externalLog);
    ormAnalytics->SetPrivacyRestrictionCoppa(false);
    ormAnalytics->Init(settings.PlatformApiKey());
  } catch (const std::exception& e) {
    // The native plugin is missing or refused a call: the service is not available.
    Brisvane::Logger().LogError(std::string("OrmAnalytics initialization failed: ") + e.what());
    // Dropping the client makes HasClient false, so later calls do not use one that is only partly
    // set up.
    ormAnalytics.reset();
    InvokeOnServiceInitialized(InitializationStatus::Failed);
    return;
  }
  InvokeOnServiceInitialized(InitializationStatus::Success);
}

// The operation name serves only for the warning text; the test is whether a client is held.
bool OrmAnalyticsService::HasClient(const char* operation) const {
  if (ormAnalytics) return true;
  Brisvane::Logger().LogWarning(std::string(OrmAnalyticsConstants::ServiceName) + ": " + operation + " before initialization ignored");
  return false;
}

void OrmAnalyticsService::SendEventToService(const std::string& eventName, const VariantMap* properties, bool force) {
  if (!HasClient(eventName.c_str())) return;
  try {
    // A throwing client does not reach the caller: the event is logged as an error, and neither
    // the event log nor the forced send below runs.
    ormAnalytics->SendEvent(eventName, properties);
  } catch (const std::exception& e) {
    Brisvane::Logger().LogError(std::string(OrmAnalyticsConstants::ServiceName) + ": " + eventName + " not sent: " + e.what());
    return;
  }
  Brisvane::Logger().LogEvent(ServiceName(), eventName, properties);
  if (force) ForceSendEvents();
}

void OrmAnalyticsService::ForceSendEvents() {
  if (!HasClient("ForceSendEvents")) return;
  ormAnalytics->ForceSendEvents();
  Brisvane::Logger().LogInfo(ServiceName() + ": Force Send Events");
}

void OrmAnalyticsService::SetAppsFlyerId(const std::string& userId) {
  if (!HasClient("SetAppsFlyerId")) return;
  // The client gets the id on every call, even when SendIdIfNeeded finds it unchanged and sends no
  // event.
  ormAnalytics->SetAppsFlyerId(userId);
  SendIdIfNeeded(userId, OrmAnalyticsConstants::SaveKeys::AFUserId, OrmAnalyticsConstants::EventName::AppsFlyerId,
                 OrmAnalyticsConstants::EventName::AppsFlyerIdChanged, OrmAnalyticsConstants::ParameterName::AppsFlayerId);
}

void OrmAnalyticsService::SetFirebaseId(const std::string& userId) {
  if (!HasClient("SetFirebaseId")) return;  // the id would be stored as reported without being sent
  SendIdIfNeeded(userId, OrmAnalyticsConstants::SaveKeys::FbsUserId, OrmAnalyticsConstants::EventName::FirebaseAppInstanceId,
                 OrmAnalyticsConstants::EventName::FirebaseAppInstanceIdChanged,
                 OrmAnalyticsConstants::ParameterName::FirebaseAppInstanceId);
}

void OrmAnalyticsService::SendIdIfNeeded(const std::string& userId, const char* saveKey, const char* eventName, const char* updateEventName,
                                         const char* parameterName) {
  if (userId.empty()) {
    // An empty id is what a client answers before it has one: nothing to report yet.
    Brisvane::Logger().LogWarning(std::string(OrmAnalyticsConstants::ServiceName) + ": empty id for " + saveKey + " not reported");
    return;
  }
  // With nothing stored, id "a1" is sent under eventName; "a1" again returns at the next line;
  // "b2" then goes out under updateEventName. Hashes are compared because only the hash is saved,
  // not the id.
  const bool stored = SaveUtility::HashExists(saveKey);
  if (stored && SaveUtility::GetHash(saveKey) == SaveUtility::Hash(userId)) return;
  VariantMap properties{{parameterName, userId}};
  SendEvent(stored ? updateEventName : eventName, properties, true);
  SaveUtility::SaveHash(saveKey, userId);
}

// Nothing is remembered here, so properties given before Initialize must be given again
// afterwards.
void OrmAnalyticsService::SetAbProperties(const std::string& remoteServiceAbbreviation, const std::map<std::string, std::string>& properties) {
  if (HasClient("SetAbProperties")) ormAnalytics->SetAbProperties(remoteServiceAbbreviation, &properties);
}

void OrmAnalyticsService::RemoveAbProperties() {
  if (HasClient("RemoveAbProperties")) ormAnalytics->RemoveAbProperties();
}

// The value is passed on in milliseconds without a range check; a call made before Initialize has
// no later effect.
void OrmAnalyticsService::SetMinTimeBetweenSessionsMillis(int64_t millis) {
  if (HasClient("SetMinTimeBetweenSessionsMillis")) ormAnalytics->SetMinTimeBetweenSessionsMillis(millis);
}

}  // namespace brisvane

/*
 * Translates the platform interface into calls on the plugin's entry class, all through the one
 * handle taken at construction. Most methods forward their arguments unchanged, so an empty
 * instance name reaches the plugin as empty. Two do more: Init collects the Android activity and
 * application first, and SetCoppaEnabled turns its flag into one of two calls.
 */
#include "sdk/ormanalytics/OrmAnalyticsAndroid.h"

#include "clients/androidbridge/AndroidPlayer.h"

namespace brisvane::ormanalytics {

// The other methods use this handle without a null check, so construction has to fail when the
// class cannot be had.
OrmAnalyticsAndroid::OrmAnalyticsAndroid() : _pluginClass(clients::OrmAnalyticsPlugin::FindClass(PluginClassName)) {}

void OrmAnalyticsAndroid::Init(const std::string& instanceName, const std::string& apiKey) {
  // Scoped handles: released on every way out, a throwing call included.
  auto player = clients::AndroidPlayer::FindClass();
  // Read at call time, so Init needs a current activity. Both lookups come before the first plugin
  // call: if either throws, the plugin has not been touched.
  auto activity = player->currentActivity();
  auto application = activity->getApplication();
  // Initialisation goes first, and tracking is enabled for the same instance name. If init throws,
  // tracking is not requested; if the tracking call throws, init has already happened.
  _pluginClass->init(instanceName, *activity, apiKey);
  _pluginClass->enableForegroundTracking(instanceName, *application);
}

// The plugin calls this switch debug mode, hence the different method name.
void OrmAnalyticsAndroid::EnableLog(const std::string& instanceName, bool isDebug) { _pluginClass->setDebug(instanceName, isDebug); }

void OrmAnalyticsAndroid::SetTrackingOptions(const std::string& instanceName, const std::string& trackingOptionsJson) {
  _pluginClass->setTrackingOptions(instanceName, trackingOptionsJson);
}

void OrmAnalyticsAndroid::LogEvent(const std::string& instanceName, const std::string& evt) { _pluginClass->logEvent(instanceName, evt); }

void OrmAnalyticsAndroid::LogEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson) {
  _pluginClass->logEvent(instanceName, evt, propertiesJson);
}

// The three LogEvent forms stay separate down to the plugin, which receives two, three or four
// arguments; no default is filled in for the shorter ones.
void OrmAnalyticsAndroid::LogEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson,
                                   bool outOfSession) {
  _pluginClass->logEvent(instanceName, evt, propertiesJson, outOfSession);
}

void OrmAnalyticsAndroid::SetAbProperties(const std::string& instanceName, const std::string& remoteServiceAbbreviation,
                                          const std::string& propertiesJson) {
  _pluginClass->setAbProperties(instanceName, remoteServiceAbbreviation, propertiesJson);
}

void OrmAnalyticsAndroid::ClearAbProperties(const std::string& instanceName) { _pluginClass->clearAbProperties(instanceName); }

void OrmAnalyticsAndroid::SetServer(const std::string& instanceName, const std::string& value) { _pluginClass->setServer(instanceName, value); }

// Milliseconds pass through unconverted and unchecked: 300000 asks for five minutes.
void OrmAnalyticsAndroid::SetMinTimeBetweenSessionsMillis(const std::string& instanceName, int64_t millis) {
  _pluginClass->setMinTimeBetweenSessionsMillis(instanceName, millis);
}

void OrmAnalyticsAndroid::SetLibraryName(const std::string& instanceName, const std::string& libraryName) {
  _pluginClass->setLibraryName(instanceName, libraryName);
}

std::string OrmAnalyticsAndroid::GetLibraryVersion(const std::string& instanceName) { return _pluginClass->getLibraryVersion(instanceName); }

void OrmAnalyticsAndroid::SetCoppaEnabled(const std::string& instanceName, bool isEnabled) {
  // False is not a no-op: it makes an explicit disable call, so control enabled earlier can be
  // withdrawn.
  if (isEnabled) _pluginClass->enableCoppaControl(instanceName);
  else _pluginClass->disableCoppaControl(instanceName);
}

void OrmAnalyticsAndroid::SetAppsFlyerId(const std::string& instanceName, const std::string& appsFlyerId) {
  _pluginClass->setAppsFlyerId(instanceName, appsFlyerId);
}

void OrmAnalyticsAndroid::ForceSendEvents(const std::string& instanceName) { _pluginClass->forceSendEvents(instanceName); }

}  // namespace brisvane::ormanalytics

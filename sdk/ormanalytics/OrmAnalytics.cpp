/*
 * Keeps the registry of named clients and turns client calls into platform calls, serializing
 * property maps to JSON on the way. GetInstance finds or builds a client under the lock; building
 * one creates the Android platform object and sends it the library name, and the caller then
 * passes the key through Init. Apart from its name, a client remembers only its log switch and the
 * last COPPA setting.
 */
#include "sdk/ormanalytics/OrmAnalytics.h"

#include "engine/log/Log.h"
#include "sdk/ormanalytics/Json.h"
#include "sdk/ormanalytics/OrmAnalyticsAndroid.h"

namespace brisvane::ormanalytics {

std::mutex OrmAnalytics::InstanceLock;
// Null until the first GetInstance, and null again after ResetInstances; the next request builds a
// new map.
std::unique_ptr<std::map<std::string, std::shared_ptr<OrmAnalytics>>> OrmAnalytics::_instances;

namespace {
// Debug and developer builds log; a release player does not.
constexpr bool IsDebugBuild() {
#if !defined(NDEBUG) || defined(QUIVER_DEVELOPER)
  // Either condition is enough: a build with NDEBUG still logs when QUIVER_DEVELOPER is defined.
  return true;
#else
  return false;
#endif
}
const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

std::shared_ptr<OrmAnalytics> OrmAnalytics::Instance() { return GetInstance({}); }

std::shared_ptr<OrmAnalytics> OrmAnalytics::GetInstance(std::string_view instanceName) {
  // The substitute key serves the map alone. An empty name and the literal "$default_instance"
  // meet at one entry, so whichever is asked for first decides the name that client carries.
  const std::string key = instanceName.empty() ? DefaultInstanceKey : std::string(instanceName);
  // Held during construction too, so a second thread waits for the finished client. The mutex is
  // not recursive: nothing in the construction may call GetInstance.
  std::lock_guard lock(InstanceLock);  // released on every way out, a throwing construction included
  if (!_instances) _instances = std::make_unique<std::map<std::string, std::shared_ptr<OrmAnalytics>>>();
  if (auto it = _instances->find(key); it != _instances->end()) return it->second;
  auto made = std::make_shared<OrmAnalytics>(std::string(instanceName));
  _instances->emplace(key, made);
  return made;
}

// Drops only the registry's references. A caller still holding a client keeps it alive, while the
// next GetInstance for that name makes a separate one.
void OrmAnalytics::ResetInstances() {
  std::lock_guard lock(InstanceLock);
  _instances.reset();
}

OrmAnalytics::OrmAnalytics(std::string instanceName) : OrmAnalytics(std::move(instanceName), std::make_unique<OrmAnalyticsAndroid>()) {}

// The platform must not be null, since the body calls it straight away. Only the local log flag is
// set here; the plugin's own switch stays untouched until EnableLog.
OrmAnalytics::OrmAnalytics(std::string instanceName, std::unique_ptr<IOrmAnalyticsPlatform> platform)
    : _ormAnalytics(std::move(platform)), _instanceName(std::move(instanceName)), _isLogEnabled(IsDebugBuild()) {
  SetLibraryName(LibraryName);
}

// The switch is tested after the caller has built the text, so a silenced line still costs its
// string work.
void OrmAnalytics::Log(const std::string& message) const {
  if (_isLogEnabled) engine::Log::Info(message);
}

void OrmAnalytics::EnableLog(bool isEnabled) {
  // Written before the switch moves: turning the log off is logged, turning it on is not.
  Log(std::string(SdkName) + ": EnableLog " + BoolText(isEnabled));
  _isLogEnabled = isEnabled;
  _ormAnalytics->EnableLog(_instanceName, isEnabled);
}

void OrmAnalytics::Init(const std::string& apiKey) {
  Log(std::string(SdkName) + " client version: " + PackageVersion);
  // The version query reaches the platform before Init does.
  Log(std::string(SdkName) + " Native library version: " + _ormAnalytics->GetLibraryVersion(_instanceName));
  _ormAnalytics->Init(_instanceName, apiKey);
}

void OrmAnalytics::SetTrackingOptions(const VariantMap* options) {
  if (!options) return;
  const std::string json = Json::Serialize(*options);
  Log(std::string(SdkName) + " setting tracking options " + json);
  _ormAnalytics->SetTrackingOptions(_instanceName, json);
}

void OrmAnalytics::SendEvent(const std::string& name) {
  Log(std::string(SdkName) + " sendEvent " + name);
  _ormAnalytics->LogEvent(_instanceName, name);
}

void OrmAnalytics::SendEvent(const std::string& name, const VariantMap* properties) {
  const std::string json = properties ? Json::Serialize(*properties) : "{}";
  Log(std::string(SdkName) + " sendEvent " + name + " with properties " + json);
  _ormAnalytics->LogEvent(_instanceName, name, json);
}

void OrmAnalytics::SendEvent(const std::string& name, const VariantMap* properties, bool outOfSession) {
  const std::string json = properties ? Json::Serialize(*properties) : "{}";
  Log(std::string(SdkName) + " sendEvent " + name + " with properties " + json + " and outOfSession " + BoolText(outOfSession));
  _ormAnalytics->LogEvent(_instanceName, name, json, outOfSession);
}

// Null properties still produce a call, with an empty object, whereas SetTrackingOptions skips the
// call on null. Values stay text: a pair a and 1 is sent as {"a":"1"}, not as a number.
void OrmAnalytics::SetAbProperties(const std::string& remoteServiceAbbreviation, const std::map<std::string, std::string>* properties) {
  VariantMap map;
  if (properties)
    for (const auto& [k, v] : *properties) map.Set(k, v);
  const std::string json = Json::Serialize(map);
  Log(std::string(SdkName) + ": set ab properties for " + remoteServiceAbbreviation + " with properties " + json);
  _ormAnalytics->SetAbProperties(_instanceName, remoteServiceAbbreviation, json);
}

// Names no service, so properties set under different abbreviations are not told apart here.
void OrmAnalytics::RemoveAbProperties() {
  Log(std::string(SdkName) + ": Remove Ab Properties");
  _ormAnalytics->ClearAbProperties(_instanceName);
}

void OrmAnalytics::SetServer(const std::string& server) {
  Log(std::string(SdkName) + ":  SetServer " + server);
  _ormAnalytics->SetServer(_instanceName, server);
}

void OrmAnalytics::SetMinTimeBetweenSessionsMillis(int64_t millis) {
  Log(std::string(SdkName) + ":  minTimeBetweenSessionsMillis " + std::to_string(millis));
  _ormAnalytics->SetMinTimeBetweenSessionsMillis(_instanceName, millis);
}

void OrmAnalytics::SetPrivacyRestrictionCoppa(bool enabled) {
  // Recorded before the platform is called, so enableCoppa() shows the requested value even if
  // that call throws.
  _enableCoppa = enabled;
  Log(enabled ? std::string(SdkName) + ": COPPA enabled" : std::string(SdkName) + ": disableCoppaControl");
  _ormAnalytics->SetCoppaEnabled(_instanceName, enabled);
}

void OrmAnalytics::SetAppsFlyerId(const std::string& id) {
  Log(std::string(SdkName) + ": Set AppsFlyerId: " + id);
  _ormAnalytics->SetAppsFlyerId(_instanceName, id);
}

// Forwards without a log line, as SetLibraryName does.
void OrmAnalytics::ForceSendEvents() { _ormAnalytics->ForceSendEvents(_instanceName); }

void OrmAnalytics::SetLibraryName(const std::string& name) { _ormAnalytics->SetLibraryName(_instanceName, name); }

}  // namespace brisvane::ormanalytics

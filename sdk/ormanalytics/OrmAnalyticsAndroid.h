#pragma once
// The Android platform object: static calls on the native plugin's entry class through the Java
// bridge. The class handle is taken at construction (a missing plugin throws there) and kept for
// the object's life. Exceptions of the bridge are not caught: they reach the caller.
#include <memory>

#include "clients/androidbridge/OrmAnalyticsPlugin.h"
#include "sdk/ormanalytics/IOrmAnalyticsPlatform.h"

namespace brisvane::ormanalytics {

class OrmAnalyticsAndroid final : public IOrmAnalyticsPlatform {
 public:
  static constexpr const char* PluginClassName = clients::OrmAnalyticsPlugin::ClassName;

  OrmAnalyticsAndroid();

  // "init" with the current activity and the key, then "enableForegroundTracking" with the
  // application. The temporary handles are released also when a call throws.
  void Init(const std::string& instanceName, const std::string& apiKey) override;
  void EnableLog(const std::string& instanceName, bool isDebug) override;
  void SetTrackingOptions(const std::string& instanceName, const std::string& trackingOptionsJson) override;
  void LogEvent(const std::string& instanceName, const std::string& evt) override;
  void LogEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson) override;
  void LogEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson, bool outOfSession) override;
  void SetAbProperties(const std::string& instanceName, const std::string& remoteServiceAbbreviation,
                       const std::string& propertiesJson) override;
  void ClearAbProperties(const std::string& instanceName) override;
  void SetServer(const std::string& instanceName, const std::string& value) override;
  void SetMinTimeBetweenSessionsMillis(const std::string& instanceName, int64_t millis) override;
  void SetLibraryName(const std::string& instanceName, const std::string& libraryName) override;
  std::string GetLibraryVersion(const std::string& instanceName) override;
  // "enableCoppaControl" when enabled, else "disableCoppaControl".
  void SetCoppaEnabled(const std::string& instanceName, bool isEnabled) override;
  void SetAppsFlyerId(const std::string& instanceName, const std::string& appsFlyerId) override;
  void ForceSendEvents(const std::string& instanceName) override;

 private:
  std::shared_ptr<clients::OrmAnalyticsPlugin> _pluginClass;
};

}  // namespace brisvane::ormanalytics

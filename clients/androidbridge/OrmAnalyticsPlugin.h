#pragma once
// The OrmAnalytics native plugin's Java entry class as the bridge calls it: static methods, each
// with the client instance name first. A class handle is found by name; a missing class throws
// AndroidJavaException, as the Java bridge would.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "clients/androidbridge/AndroidPlayer.h"

namespace clients {

class LocalOrmAnalyticsPlugin;

class OrmAnalyticsPlugin {
 public:
  static constexpr const char* ClassName = "com.brisvane.ormanalytics.OrmAnalyticsPlugin";

  virtual ~OrmAnalyticsPlugin() = default;

  // The installed class of that name; throws AndroidJavaException when none is installed under it.
  static std::shared_ptr<OrmAnalyticsPlugin> FindClass(std::string_view className);
  // Installs the class (null: the plugin is missing from the build).
  static void Install(std::shared_ptr<OrmAnalyticsPlugin> plugin);
  // Back to a fresh local stand-in (tests).
  static void Reset();
  // The installed class when it is the local stand-in, else null.
  static std::shared_ptr<LocalOrmAnalyticsPlugin> Local();

  virtual void init(const std::string& instanceName, const AndroidActivity& activity, const std::string& apiKey) = 0;
  virtual void enableForegroundTracking(const std::string& instanceName, const AndroidApplication& application) = 0;
  virtual void setDebug(const std::string& instanceName, bool isDebug) = 0;
  virtual void setTrackingOptions(const std::string& instanceName, const std::string& trackingOptionsJson) = 0;
  virtual void logEvent(const std::string& instanceName, const std::string& evt) = 0;
  virtual void logEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson) = 0;
  virtual void logEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson,
                        bool outOfSession) = 0;
  virtual void setAbProperties(const std::string& instanceName, const std::string& abbreviation, const std::string& propertiesJson) = 0;
  virtual void clearAbProperties(const std::string& instanceName) = 0;
  virtual void setServer(const std::string& instanceName, const std::string& server) = 0;
  virtual void setMinTimeBetweenSessionsMillis(const std::string& instanceName, int64_t millis) = 0;
  virtual void setLibraryName(const std::string& instanceName, const std::string& libraryName) = 0;
  virtual std::string getLibraryVersion(const std::string& instanceName) = 0;
  virtual void enableCoppaControl(const std::string& instanceName) = 0;
  virtual void disableCoppaControl(const std::string& instanceName) = 0;
  virtual void setAppsFlyerId(const std::string& instanceName, const std::string& appsFlyerId) = 0;
  virtual void forceSendEvents(const std::string& instanceName) = 0;
};

}  // namespace clients

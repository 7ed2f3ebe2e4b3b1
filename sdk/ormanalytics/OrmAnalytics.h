#pragma once
// The OrmAnalytics client: named client instances over the native plugin. Each operation writes
// its diagnostic line (prefix "ORMANALYTICS", only while the client's log is on) and is forwarded
// at once to the platform object; the client imposes no order. The api key is never logged.
//
// The registry of instances is guarded by InstanceLock, so two threads asking for the same name
// get the same client; every other operation is for the main thread. Instances live until the
// program ends (ResetInstances drops them for tests).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "sdk/core/Variant.h"
#include "sdk/ormanalytics/IOrmAnalyticsPlatform.h"

namespace brisvane::ormanalytics {

class OrmAnalytics {
 public:
  static constexpr const char* SdkName = "ORMANALYTICS";
  static constexpr const char* LibraryName = "brisvane-cpp";
  static constexpr const char* PackageVersion = "1.9.0";
  static constexpr const char* DefaultInstanceKey = "$default_instance";

  // The default instance (GetInstance with no name).
  static std::shared_ptr<OrmAnalytics> Instance();
  // The client for that name, made on first request; an empty name is the default instance, which
  // keeps its empty name and passes it to the plugin. Throws what the platform's construction
  // throws (a missing plugin); nothing is registered then.
  static std::shared_ptr<OrmAnalytics> GetInstance(std::string_view instanceName);
  static void ResetInstances();

  explicit OrmAnalytics(std::string instanceName);
  // A client over another platform object (tests, builds without the plugin).
  OrmAnalytics(std::string instanceName, std::unique_ptr<IOrmAnalyticsPlatform> platform);

  void Init(const std::string& apiKey);
  void EnableLog(bool isEnabled);
  // Null options are ignored.
  void SetTrackingOptions(const VariantMap* options);
  void SendEvent(const std::string& name);
  // Null properties are sent as {}.
  void SendEvent(const std::string& name, const VariantMap* properties);
  void SendEvent(const std::string& name, const VariantMap* properties, bool outOfSession);
  void SetAbProperties(const std::string& remoteServiceAbbreviation, const std::map<std::string, std::string>* properties);
  void RemoveAbProperties();
  void SetServer(const std::string& server);
  void SetMinTimeBetweenSessionsMillis(int64_t millis);
  void SetPrivacyRestrictionCoppa(bool enabled);
  void SetAppsFlyerId(const std::string& id);
  void ForceSendEvents();
  void SetLibraryName(const std::string& name);

  const std::string& instanceName() const { return _instanceName; }
  bool isLogEnabled() const { return _isLogEnabled; }
  bool enableCoppa() const { return _enableCoppa; }

 private:
  void Log(const std::string& message) const;

  static std::mutex InstanceLock;
  static std::unique_ptr<std::map<std::string, std::shared_ptr<OrmAnalytics>>> _instances;

  std::unique_ptr<IOrmAnalyticsPlatform> _ormAnalytics;
  std::string _instanceName;
  bool _isLogEnabled = false;
  bool _enableCoppa = false;
};

}  // namespace brisvane::ormanalytics

#pragma once
// A local OrmAnalytics plugin: records every call and behaves like the native plugin. Events of an
// instance are queued; once the instance is initialised the queue is sent when it holds
// `MaxQueuedEvents` or on "forceSendEvents". Sending writes one JSON line per event to
// clients::Outbox "ormanalytics" with the instance, server, library, A/B properties and
// attribution id in force. The api key is never written. Thread-safe.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "clients/androidbridge/OrmAnalyticsPlugin.h"

namespace clients {

class LocalOrmAnalyticsPlugin final : public OrmAnalyticsPlugin {
 public:
  static constexpr size_t MaxQueuedEvents = 30;
  static constexpr const char* NativeVersion = "3.4.1";

  struct Call {
    std::string method;
    std::string instance;
    std::vector<std::string> args;  // texts as passed; booleans "true"/"false", numbers decimal
  };

  void init(const std::string& instanceName, const AndroidActivity& activity, const std::string& apiKey) override;
  void enableForegroundTracking(const std::string& instanceName, const AndroidApplication& application) override;
  void setDebug(const std::string& instanceName, bool isDebug) override;
  void setTrackingOptions(const std::string& instanceName, const std::string& trackingOptionsJson) override;
  void logEvent(const std::string& instanceName, const std::string& evt) override;
  void logEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson) override;
  void logEvent(const std::string& instanceName, const std::string& evt, const std::string& propertiesJson, bool outOfSession) override;
  void setAbProperties(const std::string& instanceName, const std::string& abbreviation, const std::string& propertiesJson) override;
  void clearAbProperties(const std::string& instanceName) override;
  void setServer(const std::string& instanceName, const std::string& server) override;
  void setMinTimeBetweenSessionsMillis(const std::string& instanceName, int64_t millis) override;
  void setLibraryName(const std::string& instanceName, const std::string& libraryName) override;
  std::string getLibraryVersion(const std::string& instanceName) override;
  void enableCoppaControl(const std::string& instanceName) override;
  void disableCoppaControl(const std::string& instanceName) override;
  void setAppsFlyerId(const std::string& instanceName, const std::string& appsFlyerId) override;
  void forceSendEvents(const std::string& instanceName) override;
  // The application quits: as the native plugin does, every initialised instance sends what it
  // still queues (the last batch is not lost with the process).
  void OnApplicationQuit();

  // --- scripting and inspection (tests) ---
  // The next call of `method` throws AndroidJavaException with `message` (a failing Java call).
  void FailNext(const std::string& method, const std::string& message);
  std::vector<Call> Calls() const;
  std::vector<std::string> Methods() const;
  // Events waiting in the instance's queue.
  size_t Queued(const std::string& instanceName) const;
  bool IsInitialized(const std::string& instanceName) const;
  void ClearCalls();

 private:
  struct Instance {
    bool initialized = false;
    bool debug = false;
    bool coppa = false;
    std::string server;
    std::string library;
    std::string appsFlyerId;
    std::string trackingOptions;
    std::map<std::string, std::string> abProperties;  // abbreviation -> JSON text
    int64_t minTimeBetweenSessionsMillis = 0;
    std::vector<std::string> queue;  // JSON lines
  };
  void Record(const std::string& method, const std::string& instance, std::vector<std::string> args);
  void Enqueue(const std::string& instance, const std::string& evt, const std::string* propertiesJson, bool outOfSession);
  void SendLocked(Instance& state);

  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::map<std::string, Instance> instances_;
  std::map<std::string, std::string> failNext_;
};

}  // namespace clients

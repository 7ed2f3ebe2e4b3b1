#pragma once
// Stands in for the Firebase Analytics client library: the dependency check, the default app, the
// library's log level, logged events and the app-instance id. Asynchronous answers ("continue on
// the main thread") arrive through the engine's main-thread queue, so they run at the next frame
// (or at MainThreadQueue::DrainNow), never inside the call that asked. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace clients {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdating = 5,
  UnavailableUpdaterequired = 6,
  UnavailableOther = 7
};
const char* ToString(DependencyStatus status);

enum class FirebaseLogLevel { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Assert = 5 };
const char* ToString(FirebaseLogLevel level);

// One event parameter: text, 64-bit integer or double.
struct FirebaseParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

class FirebaseAnalyticsClient {
 public:
  // The id on success; on failure no id and the failure (possibly null).
  using InstanceIdCallback = std::function<void(std::optional<std::string> id, std::exception_ptr failure)>;

  virtual ~FirebaseAnalyticsClient() = default;
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  // Touching the default app creates it.
  virtual void DefaultInstance() = 0;
  virtual void SetLogLevel(FirebaseLogLevel level) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
  virtual void GetAnalyticsInstanceIdAsync(InstanceIdCallback continuation) = 0;

  // The instance the SDK calls; a LocalFirebaseAnalytics until Use() replaces it.
  static FirebaseAnalyticsClient& Current();
  // Null restores a fresh default.
  static void Use(std::shared_ptr<FirebaseAnalyticsClient> client);
};

// The local library: records every call, writes each logged event to the outbox ("firebase"), and
// answers as scripted.
class LocalFirebaseAnalytics final : public FirebaseAnalyticsClient {
 public:
  struct LoggedEvent {
    std::string name;
    std::vector<FirebaseParameter> parameters;
  };

  // Scripting.
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  // Empty: the id request fails.
  std::optional<std::string> instanceId = "local-firebase-instance-id";
  // Answer inside the asking call instead of through the queue.
  bool answerInline = false;

  // Record.
  int dependencyChecks = 0;
  bool defaultAppCreated = false;
  std::optional<FirebaseLogLevel> logLevel;
  std::vector<LoggedEvent> events;
  int instanceIdRequests = 0;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  void DefaultInstance() override { defaultAppCreated = true; }
  void SetLogLevel(FirebaseLogLevel level) override { logLevel = level; }
  void LogEvent(const std::string& name) override { LogEvent(name, {}); }
  void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
  void GetAnalyticsInstanceIdAsync(InstanceIdCallback continuation) override;

 private:
  void Answer(std::function<void()> action);
};

}  // namespace clients

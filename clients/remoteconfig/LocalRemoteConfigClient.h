#pragma once
// The remote-configuration library on this machine. It answers like the real service: a server
// side that tests fill, a fetch that is answered from the library's cache while the last fetch is
// younger than the cache expiration and otherwise goes to the "network" with a scripted latency
// and outcome, an activation that makes the fetched values active, and real-time updates pushed
// from the server side. Every answer is due at a time of the engine clock; once a frame the due
// answers are posted to the engine's main-thread queue, so they run on the main thread at the next
// frame's Input phase. Records every call.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clients/remoteconfig/RemoteConfigClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/runtime/Engine.h"

namespace clients {

class LocalRemoteConfigClient final : public RemoteConfigClient, public std::enable_shared_from_this<LocalRemoteConfigClient> {
 public:
  // How one network fetch ends.
  struct FetchScript {
    enum class Outcome { Success, Failure, Pending, Faulted, NeverAnswers };
    Outcome outcome = Outcome::Success;
    float latency = 0.5f;  // engine-clock seconds
    FetchFailureReason reason = FetchFailureReason::Error;  // Failure and Pending
    std::string error = "network unreachable";               // Faulted
    bool throwAtOnce = false;                                 // FetchAsync itself throws `error`
  };
  struct ActivateScript {
    bool faulted = false;
    float latency = 0.1f;
    std::string error = "activation failed";
    bool throwAtOnce = false;
  };
  enum class KeysError { None, MissingObject, Other };

  // Needs a running engine (its answers are delivered through that engine's frame).
  LocalRemoteConfigClient();
  ~LocalRemoteConfigClient() override;
  LocalRemoteConfigClient(const LocalRemoteConfigClient&) = delete;
  LocalRemoteConfigClient& operator=(const LocalRemoteConfigClient&) = delete;

  // --- scripting ---
  FetchScript defaultFetch;  // when no script is queued
  ActivateScript defaultActivate;
  float updateLatency = 0.2f;  // from a server push to the update event
  KeysError keysError = KeysError::None;
  void QueueFetch(FetchScript script) { fetchScripts_.push_back(std::move(script)); }
  void QueueActivate(ActivateScript script) { activateScripts_.push_back(std::move(script)); }
  // The values the server side answers with.
  void SetServerValues(std::map<std::string, std::string> values) { server_ = std::move(values); }
  // The state an earlier run of the application left: values fetched and active, stamped at
  // `fetchTime` (Unix seconds).
  void SeedEarlierRun(std::map<std::string, std::string> values, double fetchTime);
  // The server changes values while the application runs: with a real-time listener subscribed,
  // the update event follows after `updateLatency` with the changed keys (the new values fetched,
  // not yet active).
  void PushServerUpdate(std::map<std::string, std::string> values);
  // The real-time listener reports an error instead.
  void PushUpdateError(std::string error);
  // Wall-clock seconds since the Unix epoch at engine-clock 0.
  void SetWallClockBase(double unixSeconds) { wallClockBase_ = unixSeconds; }

  // --- what it was asked ---
  const std::vector<std::string>& Calls() const { return calls_; }
  size_t CountCalls(const std::string& prefix) const;
  const std::map<std::string, std::string>& Defaults() const { return defaults_; }
  const std::map<std::string, std::string>& ActiveValues() const { return active_; }
  bool IsListening() const { return !OnConfigUpdate.Empty(); }
  size_t PendingAnswers() const { return scheduled_.size(); }

  // --- RemoteConfigClient ---
  ConfigInfo Info() const override { return info_; }
  std::vector<std::string> Keys() const override;
  std::map<std::string, ConfigValue> AllValues() const override;
  ConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> GetKeysByPrefix(const std::string& prefix) const override;
  void SetDefaultsAsync(const std::map<std::string, std::string>& defaults, std::function<void(const TaskResult&)> done) override;
  void FetchAsync(uint64_t cacheExpirationSeconds, std::function<void(const TaskResult&)> done) override;
  void ActivateAsync(std::function<void(const TaskResult&, bool)> done) override;
  double LocalNow() const override;

 private:
  struct Entry {
    double due;
    uint64_t seq;
    std::function<void()> action;
  };
  void Schedule(float delaySeconds, std::function<void()> action);
  void PostDue();

  std::shared_ptr<LocalRemoteConfigClient*> alive_;
  engine::Engine* engine_ = nullptr;
  engine::Engine::HookId hook_{};
  std::shared_ptr<engine::MainThreadQueue> queue_;
  std::vector<Entry> scheduled_;
  uint64_t seq_ = 0;

  std::deque<FetchScript> fetchScripts_;
  std::deque<ActivateScript> activateScripts_;
  std::map<std::string, std::string> server_, fetched_, active_, defaults_;
  bool hasFetched_ = false;  // fetched_ holds an answer not activated yet
  ConfigInfo info_;
  double wallClockBase_ = 1'700'000'000.0;
  mutable std::vector<std::string> calls_;
};

}  // namespace clients

#pragma once
// The outside remote-configuration library as the SDK's backend calls it: defaults, fetch with a
// cache expiration, activation, typed readings of the active values, keys by prefix and the
// real-time configuration-update event. Every completion and every update is delivered on the
// main thread (the library answers on its own thread; the answers come back through the
// main-thread queue).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Event.h"

namespace clients {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
enum class ValueSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };
enum class TaskStatus { RanToCompletion = 0, Faulted = 1, Canceled = 2 };

const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);
const char* ToString(TaskStatus status);

struct ConfigInfo {
  // Local wall-clock time of the last successful fetch, seconds since the Unix epoch; 0 (the epoch)
  // when the device never fetched.
  double FetchTime = 0.0;
  LastFetchStatus LastFetchStatus = LastFetchStatus::Success;
  FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
};

// One value as the library holds it: the text and its readings.
struct ConfigValue {
  std::string StringValue;
  ValueSource Source = ValueSource::StaticValue;
  // "1", "true", "t", "yes", "y", "on" (any letter case) are true; anything else false.
  bool BooleanValue() const;
  // Decimal integer text (a fraction is cut off); 0 for anything else or out of range.
  int64_t LongValue() const;
  // Decimal text with '.' as the point, whatever the device's locale; 0 for anything else.
  double DoubleValue() const;
  // The text's bytes.
  std::vector<uint8_t> ByteArrayValue() const { return {StringValue.begin(), StringValue.end()}; }
};

struct TaskResult {
  TaskStatus Status = TaskStatus::RanToCompletion;
  std::string Error;  // when faulted
  bool IsCompleted() const { return Status == TaskStatus::RanToCompletion; }
  bool IsFaulted() const { return Status == TaskStatus::Faulted; }
};

struct ConfigUpdate {
  std::string Error;  // empty: none
  std::vector<std::string> UpdatedKeys;
};

// Thrown by GetKeysByPrefix when the library has no configuration object to ask.
class MissingObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RemoteConfigClient {
 public:
  virtual ~RemoteConfigClient() = default;

  virtual ConfigInfo Info() const = 0;
  // Every key with a value: the active values and the defaults.
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::map<std::string, ConfigValue> AllValues() const = 0;
  // The active value, else the default, else an empty static value.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  // May throw MissingObjectError or another std::exception.
  virtual std::vector<std::string> GetKeysByPrefix(const std::string& prefix) const = 0;

  virtual void SetDefaultsAsync(const std::map<std::string, std::string>& defaults, std::function<void(const TaskResult&)> done = {}) = 0;
  // A fetch newer than `cacheExpirationSeconds` is answered from the library's cache. May throw.
  virtual void FetchAsync(uint64_t cacheExpirationSeconds, std::function<void(const TaskResult&)> done) = 0;
  // Makes the fetched values the active ones; the flag tells whether anything changed. May throw.
  virtual void ActivateAsync(std::function<void(const TaskResult&, bool)> done) = 0;

  // The device's local wall clock, seconds since the Unix epoch, as the library stamps its fetches.
  virtual double LocalNow() const = 0;

  // Real-time updates: the library listens while this event has handlers.
  engine::Event<const ConfigUpdate&> OnConfigUpdate;

  // The library of the running engine: a LocalRemoteConfigClient made on first use and dropped at
  // the engine's shutdown, unless Use() put another one in. Null without an engine.
  static std::shared_ptr<RemoteConfigClient> Current();
  // Null returns to the local one.
  static void Use(std::shared_ptr<RemoteConfigClient> client);
};

}  // namespace clients

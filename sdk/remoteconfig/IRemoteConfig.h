#pragma once
// The SDK's remote configuration as the game and the SDK read it: typed values by key from the
// cache, with the backend as fallback for keys the cache lacks. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Event.h"
#include "sdk/core/TypeName.h"
#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/RemoteConfigError.h"
#include "sdk/remoteconfig/RemotesCache.h"

namespace brisvane {

// A read of an unsupported type (GetValue), the one read that fails loudly.
class InvalidCastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;

  engine::Event<> ServiceInitialized;
  engine::Event<> FullyInitialized;
  engine::Event<RemoteConfigStatus> StatusChanged;
  engine::Event<const RemoteConfigError&> Error;

  virtual void Initialize() = 0;
  virtual bool IsServiceInitialized() const = 0;
  virtual bool IsFullyInitialized() const = 0;

  virtual RemoteConfigStatus Status() const = 0;
  virtual const KeyValueMap& KeyValues() const = 0;
  virtual KeyValueMap GetAllKeyValues() const = 0;
  virtual const RemotesCache& Cache() const = 0;

  virtual bool GetBool(const std::string& key) = 0;
  virtual float GetFloat(const std::string& key) = 0;
  virtual int32_t GetInt(const std::string& key) = 0;
  virtual int64_t GetLong(const std::string& key) = 0;
  virtual double GetDouble(const std::string& key) = 0;
  virtual std::string GetString(const std::string& key) = 0;
  virtual std::vector<uint8_t> GetBytes(const std::string& key) = 0;
  // Nothing when the text is no value of the enumeration.
  virtual std::optional<int64_t> GetEnum(const std::string& key, const EnumInfo& type) = 0;
  // The enumeration's zero value when the text is no value of it.
  virtual int64_t GetEnumOrZero(const std::string& key, const EnumInfo& type) = 0;
  template <class E>
  E GetEnum(const std::string& key) {
    return static_cast<E>(GetEnumOrZero(key, RemoteEnum<E>::Info()));
  }

  // By T: an enumeration with RemoteEnum<T>, std::string, int32_t, bool, float, double, int64_t
  // or std::vector<uint8_t>. Any other T throws InvalidCastException with the message
  // <backend label> + " Couldn't find Value for type " + T + " with key " + key + ". Please use
  // supported types listed in BrisvaneSdk documentation."
  template <class T>
  T GetValue(const std::string& key);

  // At once when initialised already, else when the event is raised (once).
  virtual void InvokeOnServiceInitialized(std::function<void()> action) = 0;
  virtual void InvokeOnFullyInitialized(std::function<void()> action) = 0;
  virtual void InvokeOnFullyInitialized(std::function<void(RemoteConfigStatus)> action) = 0;

  // Cache = (backend status, backend values) unless locked; then the remote data refresh.
  virtual IRemoteConfig& UpdateCache() = 0;
  // Freezes the cache.
  virtual IRemoteConfig& LockStatus() = 0;
  // Reports the request, unfreezes the cache and fetches again.
  virtual void CheckForUpdates() = 0;
  virtual void StopFetch() = 0;
  virtual void LogAllKeyValues() = 0;

 protected:
  virtual std::string BackendLabel() const = 0;
};

template <class T>
T IRemoteConfig::GetValue(const std::string& key) {
  if constexpr (std::is_enum_v<T>) {
    if constexpr (requires { RemoteEnum<T>::Info(); }) return GetEnum<T>(key);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return GetString(key);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return GetInt(key);
  } else if constexpr (std::is_same_v<T, bool>) {
    return GetBool(key);
  } else if constexpr (std::is_same_v<T, float>) {
    return GetFloat(key);
  } else if constexpr (std::is_same_v<T, double>) {
    return GetDouble(key);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return GetLong(key);
  } else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) {
    return GetBytes(key);
  }
  throw InvalidCastException(BackendLabel() + " Couldn't find Value for type " + TypeName<T>() + " with key " + key +
                             ". Please use supported types listed in BrisvaneSdk documentation.");
}

}  // namespace brisvane

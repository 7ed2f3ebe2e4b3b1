#pragma once
// A remote-configuration backend as the facade uses it. Main thread; every event is raised on the
// main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/EnumInfo.h"
#include "sdk/remoteconfig/RemoteConfigError.h"
#include "sdk/remoteconfig/RemoteConfigStatus.h"

namespace brisvane {

class IRemoteConfigService {
 public:
  virtual ~IRemoteConfigService() = default;

  engine::Event<RemoteConfigStatus> StatusChanged;
  engine::Event<> Fetched;
  engine::Event<> ValuesUpdated;
  engine::Event<const RemoteConfigError&> FetchError;

  // Short name for analytics ("FBS").
  virtual std::string ServiceName() const = 0;
  // Prefix of the backend's log lines.
  virtual std::string RemoteConfigLabel() const = 0;
  virtual void Initialize(const KeyValueMap& defaults) = 0;

  // Keys the backend does not know answer the type's default.
  virtual bool GetBool(const std::string& key) = 0;
  virtual std::string GetString(const std::string& key) = 0;
  virtual int32_t GetInt(const std::string& key) = 0;
  virtual int64_t GetLong(const std::string& key) = 0;
  virtual float GetFloat(const std::string& key) = 0;
  virtual double GetDouble(const std::string& key) = 0;
  virtual std::vector<uint8_t> GetBytes(const std::string& key) = 0;
  // Strict: an empty or unknown text throws std::invalid_argument.
  virtual int64_t GetEnum(const std::string& key, const EnumInfo& type) = 0;
  // Tolerant: the enumeration's zero value when the parse fails.
  virtual int64_t GetEnumOrZero(const std::string& key, const EnumInfo& type) = 0;
  template <class E>
  E GetEnum(const std::string& key) {
    return static_cast<E>(GetEnumOrZero(key, RemoteEnum<E>::Info()));
  }
  virtual KeyValueMap GetAllKeyValues() = 0;

  virtual RemoteConfigStatus Status() const = 0;
  virtual void Fetch() = 0;
  virtual void CancelFetch() = 0;
  virtual void Dispose() = 0;
};

}  // namespace brisvane

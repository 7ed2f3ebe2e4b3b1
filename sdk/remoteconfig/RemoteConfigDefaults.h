#pragma once
// The values shipped with the game, the settings asset "RemoteConfigDefaults":
//   { "KeyValues": [ { "Key": "OrmEventsFilter", "Value": "{...}" }, ... ] }
// Keys are unique; when the asset repeats one, the first pair wins and an error line says so.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "sdk/remoteconfig/ConfigValue.h"

namespace brisvane {

class IRemoteConfigDefaults {
 public:
  virtual ~IRemoteConfigDefaults() = default;
  virtual KeyValueMap GetDefaults() const = 0;
};

class RemoteConfigDefaults final : public IRemoteConfigDefaults {
 public:
  static constexpr const char* AssetName = "RemoteConfigDefaults";

  struct KeyValue {
    std::string Key;
    std::string Value;
  };
  std::vector<KeyValue> KeyValues;

  // Each key to a ConfigValue of its text.
  KeyValueMap GetDefaults() const override;
  void Apply(const nlohmann::json& json);
  // The asset from the content folder (empty, with a warning, when it is missing).
  static RemoteConfigDefaults Load();
};

}  // namespace brisvane

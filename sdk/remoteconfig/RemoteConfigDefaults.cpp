/*
 * Holds the shipped pairs as a list: Apply replaces the list from JSON, and GetDefaults turns it
 * into a lookup map of ConfigValue objects.
 */
#include "sdk/remoteconfig/RemoteConfigDefaults.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "sdk/core/Brisvane.h"

namespace brisvane {

KeyValueMap RemoteConfigDefaults::GetDefaults() const {
  KeyValueMap map;
  // emplace leaves an existing entry alone; the flag keeps the log to one line however many keys
  // repeat.
  bool duplicate = false;
  for (const auto& pair : KeyValues)
    if (!map.emplace(pair.Key, ConfigValue(pair.Value)).second) duplicate = true;
  if (duplicate) Brisvane::Logger().LogError("There are keys duplicate in default remotes!");
  return map;
}

void RemoteConfigDefaults::Apply(const nlohmann::json& json) {
  auto it = json.find("KeyValues");
  if (it == json.end()) return;
  if (!it->is_array()) {
    engine::JsonRead::ReportWrongType("KeyValues", "an array of {Key, Value}", *it);
    return;
  }
  // Cleared only once the new value is known to be an array, so a missing or mistyped "KeyValues"
  // leaves the current pairs in place.
  KeyValues.clear();
  for (const auto& entry : *it) {
    if (!entry.is_object() || !entry.contains("Key") || !entry["Key"].is_string()) {
      engine::Log::Warning("RemoteConfigDefaults: a pair without a text Key was skipped");
      continue;
    }
    KeyValues.push_back({entry["Key"].get<std::string>(), engine::JsonRead::Get(entry, "Value", std::string())});
  }
}

RemoteConfigDefaults RemoteConfigDefaults::Load() { return engine::Resources::LoadSettings<RemoteConfigDefaults>(AssetName); }

}  // namespace brisvane

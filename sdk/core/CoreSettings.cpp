/*
 * Holds the debug switch's change event and loads the kernel's settings from JSON. Each key is
 * read with the current value as its fallback, so a partial section overrides only what it names.
 */
#include "sdk/core/CoreSettings.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/resources/JsonRead.h"

namespace brisvane {

using engine::JsonRead;

engine::Event<bool>& CoreSettings::OnDebugAvailabilityStatusChanged() {
  // Shared by every CoreSettings instance and built on the first call, so it is ready whenever a
  // listener subscribes.
  static engine::Event<bool> event;
  return event;
}

void CoreSettings::SetIsDebugEnabled(bool enabled) {
  if (enabled == isDebugEnabled_) return;
  // Stored before the event is raised, so a handler that reads IsDebugEnabled sees the new value.
  isDebugEnabled_ = enabled;
  OnDebugAvailabilityStatusChanged().Invoke(enabled);
}

void CoreSettings::Apply(const nlohmann::json& json) {
  IsPrivacyPolicyEnabled = JsonRead::Get(json, "IsPrivacyPolicyEnabled", IsPrivacyPolicyEnabled);
  IsAttEnabled = JsonRead::Get(json, "IsAttEnabled", IsAttEnabled);
  IsAnalyticsEnabled = JsonRead::Get(json, "IsAnalyticsEnabled", IsAnalyticsEnabled);
  IsAdvertisingEnabled = JsonRead::Get(json, "IsAdvertisingEnabled", IsAdvertisingEnabled);
  UseInAppWebPresenter = JsonRead::Get(json, "UseInAppWebPresenter", UseInAppWebPresenter);
  ServiceInitializationTimeout = JsonRead::Get(json, "ServiceInitializationTimeout", ServiceInitializationTimeout);
  ModuleInitializationTimeout = JsonRead::Get(json, "ModuleInitializationTimeout", ModuleInitializationTimeout);
  // Written directly rather than through SetIsDebugEnabled, so loading settings raises no event.
  isDebugEnabled_ = JsonRead::Get(json, "IsDebugEnabled", isDebugEnabled_);
}

}  // namespace brisvane

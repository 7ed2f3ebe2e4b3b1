/*
 * Answers reads of the app settings from the engine's preference store, through one replaceable
 * instance held in an engine slot. Current() looks the slot up on each call, so fetch it again
 * after Use() rather than keeping the reference.
 */
#include "clients/apputility/AppUtility.h"

#include "engine/context/InstanceSlot.h"
#include "engine/prefs/PlayerPrefs.h"

namespace clients {
namespace {
std::shared_ptr<AppUtility>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<AppUtility>::Require("AppUtility", [] { return std::make_shared<PreferenceAppUtility>(); });
}
}  // namespace

AppUtility& AppUtility::Current() { return *Slot(); }

void AppUtility::Use(std::shared_ptr<AppUtility> utility) {
  Slot() = utility ? std::move(utility) : std::make_shared<PreferenceAppUtility>();
}

std::string PreferenceAppUtility::GetPreferenceString(std::string_view key) {
  // A key with no stored value reads as an empty string.
  return engine::PlayerPrefs::GetString(key, "");
}

int PreferenceAppUtility::GetPreferenceInt(std::string_view key, int defaultValue) {
  return engine::PlayerPrefs::GetInt(key, defaultValue);
}

}  // namespace clients

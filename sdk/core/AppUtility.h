#pragma once
// Reads of the platform's app-settings cache (where the consent-management library keeps the IAB
// TCF keys) through the native helper. Bound in the service locator as a lazy singleton.
#include <string>
#include <string_view>

namespace brisvane {

class AppUtility {
 public:
  static constexpr const char* IABTCF_gdprApplies = "IABTCF_gdprApplies";
  static constexpr const char* IABTCF_TCString = "IABTCF_TCString";
  static constexpr const char* IABTCF_AddtlConsent = "IABTCF_AddtlConsent";

  virtual ~AppUtility() = default;
  // "GetPreferenceString"(key); empty when missing.
  virtual std::string GetCachedStringValue(std::string_view key);
  // "GetPreferenceInt"(key, -1); -1 when missing.
  virtual int GetCachedIntValue(std::string_view key);
};

// On this platform native pausing does not exist; the call only reports it.
class AppNativePauseUtility {
 public:
  static void SetNativePause(bool paused);
};

}  // namespace brisvane

#pragma once
// Stands in for the native helper class "com.customsdk.apputility.AppUtility": reads of the
// platform's app-settings cache, where the consent-management library keeps the IAB TCF keys.
// The default answers from the preference store, as the SDK does on platforms other than Android.
#include <memory>
#include <string>
#include <string_view>

namespace clients {

class AppUtility {
 public:
  virtual ~AppUtility() = default;
  virtual std::string GetPreferenceString(std::string_view key) = 0;
  virtual int GetPreferenceInt(std::string_view key, int defaultValue) = 0;

  // The instance the SDK calls; the preference-store default until Use() replaces it.
  static AppUtility& Current();
  // Null restores the default.
  static void Use(std::shared_ptr<AppUtility> utility);
};

class PreferenceAppUtility final : public AppUtility {
 public:
  std::string GetPreferenceString(std::string_view key) override;
  int GetPreferenceInt(std::string_view key, int defaultValue) override;
};

}  // namespace clients

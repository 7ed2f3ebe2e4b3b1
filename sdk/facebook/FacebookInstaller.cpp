/*
 * Ties the Facebook section of the SDK settings to the service locator and to the installer base,
 * both reading the same optional section.
 */
#include "sdk/facebook/FacebookInstaller.h"
#include "sdk/facebook/FacebookSDKSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

FacebookInstaller::FacebookInstaller() {
  Brisvane::ServiceLocator().Bind<FacebookSDKSettings>().FromMethod([]() -> std::shared_ptr<FacebookSDKSettings> {
    auto& section = Brisvane::Settings().facebookSettings;
    // The empty owner makes this a non-owning pointer into the settings: it is valid only while
    // the section stays in place.
    return section ? std::shared_ptr<FacebookSDKSettings>(std::shared_ptr<void>(), &*section) : nullptr;
  });
}

const FacebookSDKSettings* FacebookInstaller::ServiceSettings() const {
  const auto& section = Brisvane::Settings().facebookSettings;
  return section ? &*section : nullptr;
}

void FacebookAnalyticsConfiguration::Configure() { Brisvane::ServiceLocator().AddInstaller(std::make_shared<FacebookInstaller>()); }

}  // namespace brisvane

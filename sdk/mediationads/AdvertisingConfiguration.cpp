/*
 * Registers the two installers of the advertising module with the service locator, the mediation
 * manager's before the advertising module's own.
 */
#include "sdk/mediationads/AdvertisingConfiguration.h"

#include <memory>

#include "sdk/advertising/AdvertisingModuleInstaller.h"
#include "sdk/core/Brisvane.h"
#include "sdk/mediationads/MediationManagerModuleInstaller.h"

namespace brisvane {

void AdvertisingConfiguration::Configure() {
  auto& locator = Brisvane::ServiceLocator();
  locator.AddInstaller(std::make_shared<MediationManagerModuleInstaller>());
  locator.AddInstaller(std::make_shared<AdvertisingModuleInstaller>());
}

}  // namespace brisvane

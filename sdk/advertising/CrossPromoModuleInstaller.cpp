/*
 * Adds an installer to the service locator that binds the cross-promotion ads manager as a
 * singleton when the settings allow it.
 */
#include "sdk/advertising/CrossPromoModuleInstaller.h"

#include <memory>

#include "sdk/advertising/CrossPromoAdsManager.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/AdvertisingSettings.h"

namespace brisvane {

void CrossPromoModuleInstaller::Install() {
  auto settings = ServiceLocator().Resolve<AdvertisingSettings>();
  if (!settings || !settings->IsCrossPromoEnabled) return;
  // An existing binding is kept, so another implementation bound earlier wins.
  if (!ServiceLocator().IsBound<ICrossPromoAdsManager>()) ServiceLocator().Bind<ICrossPromoAdsManager>().AsSingleton<CrossPromoAdsManager>();
}

void CrossPromoConfiguration::Configure() { Brisvane::ServiceLocator().AddInstaller(std::make_shared<CrossPromoModuleInstaller>()); }

}  // namespace brisvane

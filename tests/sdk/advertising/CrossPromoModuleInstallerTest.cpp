/*
 * Checks that configuring cross-promotion only queues an installer at the advertising-service
 * priority, and that running the installers then binds the manager if the settings enable it.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "sdk/advertising/CrossPromoAdsManager.h"
#include "sdk/advertising/CrossPromoModuleInstaller.h"
#include "sdk/core/AdvertisingSettings.h"
#include "sdk/core/Brisvane.h"
#include "support/LogCapture.h"

namespace {

using brisvane::Brisvane;

TEST(CrossPromoModuleInstaller, BindsTheManagerWithTheAdvertisingServicesOnlyWhenEnabled) {
  testing_support::LogCapture log;
  engine::Engine engine;
  // Each round begins with a Reset, so the binding made in the enabled round cannot carry over
  // into the disabled one.
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled" : "disabled");
    Brisvane::Reset();
    auto settings = std::make_shared<brisvane::AdvertisingSettings>();
    settings->IsCrossPromoEnabled = enabled;
    auto& locator = Brisvane::ServiceLocator();
    locator.Bind<brisvane::AdvertisingSettings>().FromInstance(settings);
    brisvane::CrossPromoConfiguration::Configure();
    ASSERT_FALSE(locator.installers().empty());
    // The installer that Configure has just added is expected at the end of the list.
    EXPECT_EQ(locator.installers().back().installer->Priority(), brisvane::InstallerPriority::AdvertisingService);
    EXPECT_FALSE(locator.IsBound<brisvane::ICrossPromoAdsManager>()) << "nothing before the installers run";
    locator.ProcessInstallers();
    auto manager = locator.Resolve<brisvane::ICrossPromoAdsManager>();
    // The disabled round relies on Resolve giving back an empty pointer for a service that was not
    // bound.
    EXPECT_EQ(static_cast<bool>(manager), enabled);
    if (manager) EXPECT_NE(std::dynamic_pointer_cast<brisvane::CrossPromoAdsManager>(manager), nullptr);
  }
  Brisvane::Reset();
}

}  // namespace

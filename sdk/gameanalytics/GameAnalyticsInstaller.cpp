/*
 * Connects the GameAnalytics module to the SDK: Configure creates the installer, whose constructor
 * binds the settings section, and adds it to the service locator. When purchase analytics is
 * installed, the base step runs first and the purchase reporter is added after it.
 */
#include "sdk/gameanalytics/GameAnalyticsInstaller.h"

#include "sdk/gameanalytics/GameAnalyticsInAppPurchases.h"
#include "sdk/gameanalytics/GameAnalyticsSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

GameAnalyticsInstaller::GameAnalyticsInstaller() {
  Brisvane::ServiceLocator().Bind<GameAnalyticsSettings>().FromMethod([]() -> std::shared_ptr<GameAnalyticsSettings> {
    auto& section = Brisvane::Settings().gameAnalyticsSettings;
    // The empty owner means the settings keep ownership; the returned pointer neither deletes the
    // section nor extends its life.
    return section ? std::shared_ptr<GameAnalyticsSettings>(std::shared_ptr<void>(), &*section) : nullptr;
  });
}

const GameAnalyticsSettings* GameAnalyticsInstaller::ServiceSettings() const {
  const auto& section = Brisvane::Settings().gameAnalyticsSettings;
  return section ? &*section : nullptr;
}

void GameAnalyticsInstaller::InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) {
  AbstractAnalyticsInstaller::InstallAnalyticsIap(service);
  service->AddAnalyticsInAppPurchases(std::make_shared<GameAnalyticsInAppPurchases>());
}

void GameAnalyticsConfiguration::Configure() { Brisvane::ServiceLocator().AddInstaller(std::make_shared<GameAnalyticsInstaller>()); }

}  // namespace brisvane

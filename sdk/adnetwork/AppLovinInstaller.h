#pragma once
// Installs the ad network's service, its modules (per supported type) and the bid adapter.
#include <memory>

#include "sdk/adnetwork/AppLovinAdvertisingServiceImplementor.h"
#include "sdk/core/Settings.h"
#include "sdk/mediationads/AbstractAdvertisingInstaller.h"
#include "sdk/adnetwork/AppLovinSdkSettings.h"

namespace brisvane {

class AppLovinInstaller final : public AbstractAdvertisingInstaller<AppLovinSdkSettings, AppLovinAdvertisingServiceImplementor> {
 public:
  AppLovinInstaller();

 protected:
  void Install() override;

 private:
  void InstallAdModules();
  void InstallAdImplementor(AdType type);

  std::shared_ptr<AppLovinAdvertisingServiceImplementor> service_;
};

// The module's configuration entry.
class AppLovinAdvertisingConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane

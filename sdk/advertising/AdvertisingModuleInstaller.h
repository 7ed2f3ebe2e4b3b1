#pragma once
// The advertising module (ModuleType Advertising): binds the advertising settings section and the
// manager; at its turn in the start-up starts the manager (and with it the mediation, which waits
// for the ad network's own start) and then makes the facade.
#include <memory>

#include "sdk/core/AbstractModuleInstaller.h"

namespace brisvane {

class AdvertisingSettings;

class AdvertisingModuleInstaller final : public AbstractModuleInstaller {
 public:
  AdvertisingModuleInstaller();
  ModuleType Module() const override { return ModuleType::Advertising; }
  engine::Routine Initialize() override;

 protected:
  void InstallModule() override;
  bool IsModuleNeedToBeInstalled() const override;

 private:
  static engine::Routine Run(std::shared_ptr<AdvertisingModuleInstaller> self);
  std::shared_ptr<AdvertisingSettings> settings_;
};

}  // namespace brisvane

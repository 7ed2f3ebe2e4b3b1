#pragma once
// The tracking-authorisation module (ModuleType Att, between the privacy module and analytics):
// binds IAttService and, at its turn, asks the platform, so that analytics and advertising start
// with the player's answer. Installed when CoreSettings.IsAttEnabled.
#include <memory>

#include "sdk/core/AbstractModuleInstaller.h"

namespace brisvane {

class AttModuleInstaller final : public AbstractModuleInstaller {
 public:
  ModuleType Module() const override { return ModuleType::Att; }
  engine::Routine Initialize() override;

 protected:
  void InstallModule() override;
  bool IsModuleNeedToBeInstalled() const override;

 private:
  static engine::Routine Run(std::shared_ptr<AttModuleInstaller> self);
};

// The module's configuration entry: adds the installer.
class AttConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane

#pragma once
// The remote-configuration module (ModuleType RemoteConfig): binds the defaults, the facade and
// the remote data classes, applies the remote event filters; at its turn in the start-up it
// initialises the facade (the fetch is started, not waited for).
#include "sdk/core/AbstractModuleInstaller.h"

namespace brisvane {

class RemoteConfigModuleInitializer final : public AbstractModuleInstaller {
 public:
  ModuleType Module() const override { return ModuleType::RemoteConfig; }
  engine::Routine Initialize() override;
  // Binds AbTestControl, made at once.
  void PostInitialize() override;

 protected:
  void InstallModule() override;

 private:
  static engine::Routine Run(std::shared_ptr<RemoteConfigModuleInitializer> self);
};

// The module's configuration entry: adds the installer.
class RemoteConfigConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane

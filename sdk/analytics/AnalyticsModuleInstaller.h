#pragma once
// The analytics module: binds the manager and the fan-out services, and at its turn in the
// start-up (ModuleType Analytics) starts every bound analytics service.
#include "sdk/core/AbstractModuleInstaller.h"

namespace brisvane {

class AnalyticsModuleInstaller final : public AbstractModuleInstaller {
 public:
  ModuleType Module() const override { return ModuleType::Analytics; }
  engine::Routine Initialize() override;
  // Hands the Firebase id to OrmAnalytics and wakes the health handler.
  void PostInitialize() override;

 protected:
  void InstallModule() override;

 private:
  static engine::Routine Run(std::shared_ptr<AnalyticsModuleInstaller> self);
};

// The module's configuration entry: binds IUserAnalyticsInfo and adds the installer.
class AnalyticsConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane

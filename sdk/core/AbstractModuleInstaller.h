#pragma once
// A module's installer and initialiser in one: installs its services (priority Module) and adds
// itself to the modules initialiser, which runs Initialize() in ModuleType order.
#include <memory>

#include "sdk/core/AbstractServiceInstaller.h"
#include "sdk/core/IModuleInitializer.h"

namespace brisvane {

class CoreSettings;

class AbstractModuleInstaller : public AbstractServiceInstaller, public IModuleInitializer, public std::enable_shared_from_this<AbstractModuleInstaller> {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::Module; }
  bool IsInitialized() const override { return isInitialized_; }
  void PostInitialize() override {}

 protected:
  // When IsModuleNeedToBeInstalled: InstallModule(), then AddInitializer(this).
  void Install() override;
  virtual void InstallModule() = 0;
  virtual bool IsModuleNeedToBeInstalled() const { return true; }
  void SetInitialized(bool initialized) { isInitialized_ = initialized; }
  const CoreSettings& coreSettings() const;

 private:
  bool isInitialized_ = false;
};

}  // namespace brisvane

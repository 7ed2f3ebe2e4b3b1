#pragma once
// Runs the module initialisers one after another in ascending ModuleType, with progress. A module
// whose routine outlives its time-out is stopped and left behind with an error line, so the
// later modules and the SDK's initialised event are not held up for ever.
#include <map>

#include "sdk/core/IModulesInitializer.h"
#include "sdk/core/IResolvable.h"

namespace brisvane {

class ModulesInitializer final : public IModulesInitializer, public IResolvable, public std::enable_shared_from_this<ModulesInitializer> {
 public:
  void ResolveDependencies(ServiceLocator& serviceLocator) override { locator_ = &serviceLocator; }
  bool AddInitializer(std::shared_ptr<IModuleInitializer> initializer) override;
  engine::Routine InitializeAllModules() override;
  bool IsModuleInitialized(ModuleType module) const override;
  bool AreModulesInitialized() const { return modulesInitialized_; }

 private:
  static engine::Routine Run(std::shared_ptr<ModulesInitializer> self);

  ServiceLocator* locator_ = nullptr;
  std::map<ModuleType, std::shared_ptr<IModuleInitializer>> initializers_;
  bool modulesInitialized_ = false;
  bool running_ = false;
};

}  // namespace brisvane

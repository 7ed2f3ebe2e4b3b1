/*
 * Runs a module's install step if the module is wanted, then queues it for initialisation.
 */
#include "sdk/core/AbstractModuleInstaller.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/IModulesInitializer.h"
#include "sdk/core/Settings.h"

namespace brisvane {

void AbstractModuleInstaller::Install() {
  if (!IsModuleNeedToBeInstalled()) return;
  InstallModule();
  if (auto modules = ServiceLocator().Resolve<IModulesInitializer>()) {
    // The installer must already be owned by a shared pointer. Without a modules initialiser the
    // services stay bound, but nothing is queued.
    modules->AddInitializer(std::static_pointer_cast<IModuleInitializer>(shared_from_this()));
  } else {
    Brisvane::Logger().LogError("Cannot add module initializer: no modules initializer is bound");
  }
}

// Settings bound in the locator take precedence over the global ones.
const CoreSettings& AbstractModuleInstaller::coreSettings() const {
  if (auto core = const_cast<AbstractModuleInstaller*>(this)->ServiceLocator().Resolve<CoreSettings>()) return *core;
  return Brisvane::Settings().coreSettings;
}

}  // namespace brisvane

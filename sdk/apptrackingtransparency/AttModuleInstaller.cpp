/*
 * Binds the tracking-authorisation service when the settings enable it, then holds this module's
 * start-up turn until the authorisation request ends.
 */
#include "sdk/apptrackingtransparency/AttModuleInstaller.h"

#include "sdk/apptrackingtransparency/AttService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/Settings.h"

namespace brisvane {

bool AttModuleInstaller::IsModuleNeedToBeInstalled() const { return coreSettings().IsAttEnabled; }

void AttModuleInstaller::InstallModule() { ServiceLocator().Bind<IAttService>().AsSingleton<AttService>(); }

engine::Routine AttModuleInstaller::Initialize() { return Run(std::static_pointer_cast<AttModuleInstaller>(shared_from_this())); }

// The by-value pointer lives in the coroutine's frame and keeps the installer alive while the
// request is pending.
engine::Routine AttModuleInstaller::Run(std::shared_ptr<AttModuleInstaller> self) {
  if (auto service = self->ServiceLocator().Resolve<IAttService>()) {
    engine::Routine request = service->RequestAuthorization();
    co_await std::move(request);
  }
  // Reached whatever the player answered, and also when no service resolves.
  self->SetInitialized(true);
}

void AttConfiguration::Configure() { Brisvane::ServiceLocator().AddInstaller(std::make_shared<AttModuleInstaller>()); }

}  // namespace brisvane

/*
 * Wires the module together: the defaults are loaded and bound, the data classes installed, and
 * their fields filled from those same defaults. The start-up coroutine then resolves the facade
 * and initialises it.
 */
#include "sdk/remoteconfig/RemoteConfigModuleInitializer.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/remoteconfig/AbTestControl.h"
#include "sdk/remoteconfig/BrisvaneRemoteConfig.h"
#include "sdk/remoteconfig/RemoteConfigDefaults.h"
#include "sdk/remoteconfig/RemoteDataFiller.h"
#include "sdk/remoteconfig/RemoteDataTypes.h"
#include "sdk/remoteconfig/RemoteEventControl.h"

namespace brisvane {

void RemoteConfigModuleInitializer::InstallModule() {
  auto& locator = ServiceLocator();
  auto defaults = std::make_shared<RemoteConfigDefaults>(RemoteConfigDefaults::Load());
  locator.Bind<IRemoteConfigDefaults>().FromInstance(defaults);
  locator.Bind<IRemoteConfig>().AsSingleton<BrisvaneRemoteConfig>();
  // A class that cannot be installed stops the remote data here (logged); the module goes on
  // with the instances made so far.
  RemoteDataTypes::Install(locator);
  // The fill must follow Install, which provides the instances resolved here; run earlier, the
  // loop would miss them.
  const KeyValueMap values = defaults->GetDefaults();
  for (const auto& data : locator.ResolveMany<IRemoteConfigData>()) RemoteDataFiller::FillFromDefaults(*data, values);
  locator.Bind<RemoteEventControl>().AsSingleton<RemoteEventControl>(false);
}

engine::Routine RemoteConfigModuleInitializer::Initialize() {
  return Run(std::static_pointer_cast<RemoteConfigModuleInitializer>(shared_from_this()));
}

// Static, with self by value: the coroutine frame keeps its own copy of the pointer, so the module
// stays alive until the routine ends. A member coroutine would hold just a raw this.
engine::Routine RemoteConfigModuleInitializer::Run(std::shared_ptr<RemoteConfigModuleInitializer> self) {
  if (auto remoteConfig = self->ServiceLocator().Resolve<IRemoteConfig>()) remoteConfig->Initialize();
  // Also reached when no facade resolves, so the module then still counts as initialised.
  self->SetInitialized(true);
  co_return;
}

void RemoteConfigModuleInitializer::PostInitialize() { ServiceLocator().Bind<AbTestControl>().AsSingleton<AbTestControl>(false); }

void RemoteConfigConfiguration::Configure() { Brisvane::ServiceLocator().AddInstaller(std::make_shared<RemoteConfigModuleInitializer>()); }

}  // namespace brisvane

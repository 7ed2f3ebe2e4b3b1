/*
 * Chooses Firebase as the remote config backend by filling the service locator, and leaves the
 * locator untouched when another backend is preferred. The choice is made once per call, so the
 * SDK settings must be loaded before it; a later change of preference does not undo the bindings.
 */
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigConfiguration.h"

#include "sdk/core/Brisvane.h"
#include "sdk/firebase.remoteconfig/FirebaseAbTestInstaller.h"
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigService.h"
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigUpdateListener.h"
#include "sdk/remoteconfig/RemoteConfigServiceType.h"
#include "sdk/remoteconfig/RemoteConfigSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

void FirebaseRemoteConfigConfiguration::Configure() {
  if (Brisvane::Settings().remoteConfigSettings->PreferredRemoteConfigService != RemoteConfigServiceType::Firebase) return;
  auto& locator = Brisvane::ServiceLocator();
  locator.Bind<IRemoteConfigUpdateListener>().AsSingleton<FirebaseRemoteConfigUpdateListener>();
  locator.Bind<IRemoteConfigService>().FromInstance(std::make_shared<FirebaseRemoteConfigService>());
  locator.AddInstaller(std::make_shared<FirebaseAbTestInstaller>());
}

}  // namespace brisvane

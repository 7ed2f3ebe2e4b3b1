/*
 * Hooks the installer to the remote configuration's status event, so the test data follows later
 * status changes; without a bound configuration nothing is hooked up.
 */
#include "sdk/remoteconfig/AbTestInstallerBase.h"

#include "sdk/core/ServiceLocator.h"
#include "sdk/remoteconfig/IRemoteConfig.h"

namespace brisvane {

void AbTestInstallerBase::Install() {
  auto remoteConfig = ServiceLocator().Resolve<IRemoteConfig>();
  if (!remoteConfig) return;
  // A weak pointer keeps the subscription from holding the installer alive. It is empty unless a
  // shared_ptr already owns the installer, so Install must run after that.
  std::weak_ptr<AbTestInstallerBase> weak = weak_from_this();
  remoteConfig->StatusChanged.Add(std::weak_ptr<const void>(weak), [weak](RemoteConfigStatus status) {
    if (status == RemoteConfigStatus::NotInitialized) return;
    if (auto self = weak.lock()) self->UpdateABTestData();
  });
}

}  // namespace brisvane

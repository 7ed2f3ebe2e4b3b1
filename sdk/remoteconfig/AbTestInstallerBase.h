#pragma once
// Base of a backend's A/B test installer (priority Default): follows the remote configuration's
// status and, for every status other than NotInitialized, rebuilds the A/B test data.
#include <memory>

#include "sdk/core/AbstractServiceInstaller.h"
#include "sdk/remoteconfig/RemoteConfigStatus.h"

namespace brisvane {

class AbTestInstallerBase : public AbstractServiceInstaller, public std::enable_shared_from_this<AbTestInstallerBase> {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::Default; }
  virtual void UpdateABTestData() = 0;

 protected:
  void Install() override;
};

}  // namespace brisvane

#pragma once
#include "sdk/core/IServiceInstaller.h"

namespace brisvane {

// Keeps the locator it is installed into (its ServiceLocator() answers that one, else the SDK's)
// and then runs its own Install().
class AbstractServiceInstaller : public IServiceInstaller {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::Default; }
  void Install(brisvane::ServiceLocator& serviceLocator) override;

 protected:
  virtual void Install() = 0;
  brisvane::ServiceLocator& ServiceLocator() const;

 private:
  brisvane::ServiceLocator* locator_ = nullptr;
};

}  // namespace brisvane

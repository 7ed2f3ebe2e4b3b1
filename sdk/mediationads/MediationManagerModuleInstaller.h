#pragma once
#include "sdk/core/AbstractServiceInstaller.h"

namespace brisvane {

// Binds the mediation ads manager and its three controllers, all lazily created singletons.
class MediationManagerModuleInstaller final : public AbstractServiceInstaller {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::AdvertisingService; }

 protected:
  void Install() override;
};

}  // namespace brisvane

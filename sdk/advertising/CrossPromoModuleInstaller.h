#pragma once
// The cross-promotion module's installer (with the advertising services): binds the
// cross-promotion ads manager when the advertising section enables cross-promotion, so that the
// advertising manager finds it at its start. It has no module initialiser of its own.
#include "sdk/core/AbstractServiceInstaller.h"

namespace brisvane {

class CrossPromoModuleInstaller final : public AbstractServiceInstaller {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::AdvertisingService; }

 protected:
  void Install() override;
};

// The module's configuration entry: adds the installer.
class CrossPromoConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane

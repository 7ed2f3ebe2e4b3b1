#pragma once
// Base of an ad network's installer (priority AdvertisingService).
#include "sdk/core/AbstractServiceInstaller.h"

namespace brisvane {

template <class TSettings, class TService>
class AbstractAdvertisingInstaller : public AbstractServiceInstaller {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::AdvertisingService; }
  virtual bool IsEnabled() const { return true; }
};

}  // namespace brisvane

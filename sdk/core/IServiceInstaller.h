/*
 * Contract for a unit that registers its bindings in the service locator and states its priority.
 */
#pragma once
#include "sdk/core/InstallerPriority.h"

namespace brisvane {

class ServiceLocator;

class IServiceInstaller {
 public:
  virtual ~IServiceInstaller() = default;
  virtual InstallerPriority Priority() const = 0;
  virtual void Install(ServiceLocator& serviceLocator) = 0;
};

}  // namespace brisvane

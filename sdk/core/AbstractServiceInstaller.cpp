/*
 * Stores the target locator before running the subclass's install step, so that step already binds
 * into the right one.
 */
#include "sdk/core/AbstractServiceInstaller.h"

#include "sdk/core/Brisvane.h"

namespace brisvane {

void AbstractServiceInstaller::Install(brisvane::ServiceLocator& serviceLocator) {
  locator_ = &serviceLocator;
  Install();
}

brisvane::ServiceLocator& AbstractServiceInstaller::ServiceLocator() const {
  return locator_ ? *locator_ : Brisvane::ServiceLocator();
}

}  // namespace brisvane

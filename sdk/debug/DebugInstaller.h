#pragma once
// The debug module (ModuleType Debug, installer priority Debug). Dormant in this system: its
// configuration adds nothing, Install() and InitializeAllDebugRegistrars() do nothing and
// BrisvaneDebug::IsDebug answers false. The panel is built only when BVSDKDebug::Instance() is asked.
#include "sdk/core/AbstractServiceInstaller.h"

namespace brisvane {

class DebugInstaller final : public AbstractServiceInstaller {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::Debug; }
  void InitializeAllDebugRegistrars() {}

 protected:
  void Install() override {}
};

class BrisvaneDebug {
 public:
  static bool IsDebug() { return false; }
};

// The module's configuration entry: registers the panel's templates only (no installer).
class DebugConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane

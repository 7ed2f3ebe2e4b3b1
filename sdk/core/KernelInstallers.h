#pragma once
// The three installers the locator starts with.
#include "sdk/core/AbstractServiceInstaller.h"

namespace brisvane {

// Instant: binds LoggingSettings and ILogger to the settings section and the SDK logger.
class LoggerInstaller final : public AbstractServiceInstaller {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::Instant; }

 protected:
  void Install() override;
};

// Instant: binds Settings and CoreSettings to the asset and its core section.
class SettingsInstaller final : public AbstractServiceInstaller {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::Instant; }

 protected:
  void Install() override;
};

// ModulesInitializer: binds IModulesInitializer to a lazy singleton ModulesInitializer.
class ModulesInitializerInstaller final : public AbstractServiceInstaller {
 public:
  InstallerPriority Priority() const override { return InstallerPriority::ModulesInitializer; }

 protected:
  void Install() override;
};

}  // namespace brisvane

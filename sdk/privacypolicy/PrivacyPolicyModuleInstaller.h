#pragma once
// The privacy module (ModuleType PrivacyPolicy, the first to initialise): binds the privacy
// section of the SDK settings and the privacy service, and at its turn runs the service's
// start-up to its end. It waits on the player, so it has no initialisation time-out.
#include <optional>

#include "sdk/core/AbstractModuleInstaller.h"
#include "sdk/privacypolicy/PrivacyPolicySettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

class PrivacyPolicyTexts;
class ServiceLocator;

class PrivacyPolicyModuleInstaller final : public AbstractModuleInstaller {
 public:
  // Binds a copy of Brisvane::Settings().privacyPolicySettings in the SDK's locator.
  PrivacyPolicyModuleInstaller();

  ModuleType Module() const override { return ModuleType::PrivacyPolicy; }
  engine::Routine Initialize() override;
  std::optional<float> InitializationTimeout() const override { return 0.f; }

 protected:
  void InstallModule() override;
  bool IsModuleNeedToBeInstalled() const override;

 private:
  static engine::Routine Run(std::shared_ptr<PrivacyPolicyModuleInstaller> self);
};

// The module's configuration entry: registers the window's template, hooks the facade to the
// start-up and adds the installer.
class PrivacyPolicyConfiguration {
 public:
  static void Configure();
};

// Copies `texts` into the texts object bound in the locator, or binds a copy when none is.
void SetPrivacyPolicyTexts(ServiceLocator& locator, const PrivacyPolicyTexts& texts);

}  // namespace brisvane

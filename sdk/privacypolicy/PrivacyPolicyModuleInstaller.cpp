/*
 * Brings the privacy module into the SDK's start-up. Configure registers the window template,
 * attaches the facade and adds the installer, whose constructor binds the settings. InstallModule
 * then binds the service and, where the settings carry them, the override texts. Initialize runs
 * last and waits for the service's start-up routine before the module is marked initialised.
 */
#include "sdk/privacypolicy/PrivacyPolicyModuleInstaller.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/PrivacyPolicyTexts.h"
#include "sdk/privacypolicy/BrisvanePrivacyPolicy.h"
#include "sdk/privacypolicy/PrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyPolicyTemplates.h"
#include "sdk/privacypolicy/PrivacyPolicySettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

PrivacyPolicyModuleInstaller::PrivacyPolicyModuleInstaller() {
  auto& locator = Brisvane::ServiceLocator();
  // A settings object bound earlier wins. Otherwise a copy is bound, so later changes to the
  // section in Brisvane::Settings() do not reach the module.
  if (!locator.IsBound<PrivacyPolicySettings>())
    locator.Bind<PrivacyPolicySettings>().FromInstance(std::make_shared<PrivacyPolicySettings>(*Brisvane::Settings().privacyPolicySettings));
}

bool PrivacyPolicyModuleInstaller::IsModuleNeedToBeInstalled() const { return coreSettings().IsPrivacyPolicyEnabled; }

void PrivacyPolicyModuleInstaller::InstallModule() {
  auto& locator = ServiceLocator();
  locator.Bind<IPrivacyPolicyService>().AsSingleton<PrivacyPolicyService>();
  // Texts given in the settings asset stand in for the defaults unless texts were bound already.
  if (auto settings = locator.Resolve<PrivacyPolicySettings>()) {
    const auto& texts = settings->PrivacyPolicyTextsOverride();
    if (texts && !locator.IsBound<PrivacyPolicyTexts>()) locator.Bind<PrivacyPolicyTexts>().FromInstance(std::make_shared<PrivacyPolicyTexts>(*texts));
  }
}

engine::Routine PrivacyPolicyModuleInstaller::Initialize() {
  // The routine takes a shared pointer by value, which keeps the installer alive while it is
  // suspended.
  return Run(std::static_pointer_cast<PrivacyPolicyModuleInstaller>(shared_from_this()));
}

engine::Routine PrivacyPolicyModuleInstaller::Run(std::shared_ptr<PrivacyPolicyModuleInstaller> self) {
  if (auto service = self->ServiceLocator().Resolve<IPrivacyPolicyService>()) {
    engine::Routine gdpr = service->InitializeGDPR();
    co_await std::move(gdpr);
  }
  // Reached without a service too, so a missing binding does not hold the module back.
  self->SetInitialized(true);
}

void PrivacyPolicyConfiguration::Configure() {
  PrivacyPolicyTemplates::Register();
  BrisvanePrivacyPolicy::AttachToStartup();
  Brisvane::ServiceLocator().AddInstaller(std::make_shared<PrivacyPolicyModuleInstaller>());
}

void SetPrivacyPolicyTexts(ServiceLocator& locator, const PrivacyPolicyTexts& texts) {
  // The bound object is filled in place, so code already holding it sees the new texts.
  if (auto bound = locator.Resolve<PrivacyPolicyTexts>()) {
    bound->FillTexts(texts);
    return;
  }
  locator.Bind<PrivacyPolicyTexts>().FromInstance(std::make_shared<PrivacyPolicyTexts>(texts));
}

}  // namespace brisvane

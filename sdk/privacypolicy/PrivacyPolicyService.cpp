/*
 * Takes the player through consent at start-up and keeps the answers as integer flags in
 * PlayerPrefs. RunInitialize updates the consent manager, starts loading its form, holds in
 * RunWindow until the player has accepted, and then shows the initial form. The window and the
 * service share no direct result: RunWindow watches IsDone, which reads the saved flags and the
 * manager's state. Both routines hold a shared pointer to the service, so it outlives their waits.
 */
#include "sdk/privacypolicy/PrivacyPolicyService.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/InitObserver.h"
#include "sdk/core/RoutinesUtility.h"
#include "sdk/privacypolicy/IConsentManager.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"
#include "sdk/core/IWebPresenter.h"
#include "sdk/privacypolicy/PrivacyPolicySettings.h"
#include "sdk/core/Settings.h"
#include "sdk/privacypolicy/PrivacyPolicyTemplates.h"

namespace brisvane {

void PrivacyPolicyService::ResolveDependencies(ServiceLocator& serviceLocator) {
  locator_ = &serviceLocator;
  settings_ = serviceLocator.Resolve<PrivacyPolicySettings>();
  consentManager_ = serviceLocator.Resolve<IConsentManager>();
}

std::string PrivacyPolicyService::PrivacyPolicyLink() const {
  // Before dependencies are resolved, or when no settings were bound, the link comes from the
  // global SDK settings.
  return settings_ ? settings_->AndroidPrivacyPolicyLink : Brisvane::Settings().privacyPolicySettings->AndroidPrivacyPolicyLink;
}

std::string PrivacyPolicyService::TermsOfUseLink() const {
  return settings_ ? settings_->AndroidTermsOfUseLink : Brisvane::Settings().privacyPolicySettings->AndroidTermsOfUseLink;
}

bool PrivacyPolicyService::IsGdprAccepted() const { return engine::PlayerPrefs::GetInt(GdprKey, 0) != 0; }

bool PrivacyPolicyService::IsTcfGdprAccepted() const { return engine::PlayerPrefs::GetInt(TcfGdprKey, 0) != 0; }

bool PrivacyPolicyService::IsTcfGdprNeeded() const {
  // Without a consent manager this is false, so IsDone then rests on the general acceptance flag
  // alone.
  return !IsTcfGdprAccepted() && consentManager_ && consentManager_->IsUserConsentMutable();
}

void PrivacyPolicyService::AcceptPrivacyPolicy() { engine::PlayerPrefs::SetInt(GdprKey, 1); }

void PrivacyPolicyService::AcceptTcfPrivacyPolicy() { engine::PlayerPrefs::SetInt(TcfGdprKey, 1); }

void PrivacyPolicyService::Open(const std::string& link) const {
  if (auto presenter = Brisvane::WebPresenter()) presenter->Show(link);
}

void PrivacyPolicyService::OpenPrivacyPolicyLink() { Open(PrivacyPolicyLink()); }

void PrivacyPolicyService::OpenTermsOfUseLink() { Open(TermsOfUseLink()); }

engine::Routine PrivacyPolicyService::InitializeGDPR() { return RunInitialize(shared_from_this()); }

engine::Routine PrivacyPolicyService::ShowPrivacyWindow() { return RunWindow(shared_from_this()); }

engine::Routine PrivacyPolicyService::RunInitialize(std::shared_ptr<PrivacyPolicyService> self) {
  ServiceLocator& locator = self->locator_ ? *self->locator_ : Brisvane::ServiceLocator();
  // Looked up again here, so a manager bound after ResolveDependencies is still used.
  self->consentManager_ = locator.Resolve<IConsentManager>();
  self->observer_ = locator.Resolve<IInitObserver>();
  // The local pointer keeps the manager alive across the waits below, even if the member is
  // changed meanwhile.
  auto consent = self->consentManager_;
  if (!consent) {
    engine::Routine window = RunWindow(self);
    co_await std::move(window);
    co_return;
  }
  // Awaited before the window, because IsDone asks the manager whether consent is mutable and so
  // decides whether the window appears at all.
  engine::Routine init = consent->Initialize();
  co_await std::move(init);
  if (consent->IsUserConsentMutable()) {
    // Handed to the runner and not awaited: the form can load while the player reads the window.
    // Without a runner this early load is skipped.
    if (auto runner = locator.Resolve<IRoutineRunner>()) runner->Run(consent->LoadConsentForm());
  }
  engine::Routine window = RunWindow(self);
  co_await std::move(window);
  engine::Routine form = consent->ShowInitialConsentForm();
  co_await std::move(form);
}

engine::Routine PrivacyPolicyService::RunWindow(std::shared_ptr<PrivacyPolicyService> self) {
  // A player who has already accepted sees no window and no time is recorded. With the general
  // flag at 1, the TCF flag at 0 and mutable consent, IsDone is false and the window comes up
  // again.
  if (self->IsDone()) co_return;
  Brisvane::Logger().LogInfo("Request GDPR");
  const double start = self->observer_ ? self->observer_->CurrentTime() : 0.0;

  const std::string templateName = self->settings_ ? self->settings_->PrivacyPolicyWindowTemplate
                                                   : Brisvane::Settings().privacyPolicySettings->PrivacyPolicyWindowTemplate;
  engine::GameObject* made = engine::Templates::Has(templateName) ? engine::Templates::Instantiate(templateName) : nullptr;
  // A template without the controller is treated like a missing one, since the window needs the
  // controller to work.
  if (made && !made->GetComponent<PrivacyPolicyController>()) {
    engine::Object::Destroy(made);  // inside a routine: at the end of the frame
    made = nullptr;
  }
  if (!made) {
    // Without a window the player could never accept and the loading screen would wait for ever:
    // say so and show the built-in window instead (nothing is accepted on the player's behalf).
    Brisvane::Logger().LogError("Privacy window template \"" + templateName +
                                "\" is missing or has no PrivacyPolicyController; showing the built-in window");
    made = PrivacyPolicyTemplates::CreateBuiltInWindow();
  }
  // The wait can span scene loads, and the window has to survive them.
  engine::Object::DontDestroyOnLoad(made);
  engine::Ref<engine::GameObject> window(made);

  // The condition captures the service by value and rereads the flags, so the wait ends once they
  // are satisfied, whichever code set them.
  engine::WaitUntil accepted{[self] { return self->IsDone(); }};
  co_await std::move(accepted);

  // The window may have been destroyed elsewhere during the wait, hence the check.
  if (window) engine::Object::Destroy(window.get());
  // The observer is set in RunInitialize, so a window shown through ShowPrivacyWindow before that
  // records no time.
  if (self->observer_) {
    self->observer_->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "user_gdpr_time", start, true);
    // The acceptance time is a field of the concrete observer, not reached through the interface.
    // A start of 2.5 and acceptance at 9.0 stores 6.5.
    if (auto concrete = std::dynamic_pointer_cast<InitObserver>(self->observer_))
      concrete->PrivacyAcceptanceTime = static_cast<float>(concrete->CurrentTime() - start);
  }
}

}  // namespace brisvane

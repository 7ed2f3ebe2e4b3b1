#pragma once
// The privacy service (bound as IPrivacyPolicyService, singleton). Its start-up: the consent
// manager's information update, the privacy window until the player accepts, then the initial
// consent form. Without a consent manager the window alone decides.
#include <memory>

#include "sdk/core/IResolvable.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyPolicySettings.h"

namespace brisvane {

class IConsentManager;
class IInitObserver;
class PrivacyPolicySettings;

class PrivacyPolicyService final : public IPrivacyPolicyService, public IResolvable, public std::enable_shared_from_this<PrivacyPolicyService> {
 public:
  void ResolveDependencies(ServiceLocator& serviceLocator) override;

  std::string PrivacyPolicyLink() const override;
  std::string TermsOfUseLink() const override;
  bool IsGdprAccepted() const override;
  bool IsTcfGdprAccepted() const override;
  bool IsTcfGdprNeeded() const override;
  engine::Routine InitializeGDPR() override;
  void AcceptPrivacyPolicy() override;
  void AcceptTcfPrivacyPolicy() override;
  // The web presenter shows the Android link; nothing without a presenter.
  void OpenPrivacyPolicyLink() override;
  void OpenTermsOfUseLink() override;

  // The privacy window: shown until "BrisvaneGDPR" is set and TCF consent is no longer needed.
  engine::Routine ShowPrivacyWindow();

 private:
  static engine::Routine RunInitialize(std::shared_ptr<PrivacyPolicyService> self);
  static engine::Routine RunWindow(std::shared_ptr<PrivacyPolicyService> self);
  bool IsDone() const { return IsGdprAccepted() && !IsTcfGdprNeeded(); }
  void Open(const std::string& link) const;

  ServiceLocator* locator_ = nullptr;
  std::shared_ptr<PrivacyPolicySettings> settings_;
  std::shared_ptr<IConsentManager> consentManager_;
  std::shared_ptr<IInitObserver> observer_;
};

}  // namespace brisvane

#pragma once
// The consent manager over the consent-management library (bound as IConsentManager, singleton).
// It refreshes the consent information once at start-up, shows the initial consent form to a
// player in the consent region until it is passed, shows update forms on request (one at a time),
// and hands every successfully closed form to analytics, holding it back until the analytics
// module is up. Every wait on the library is bounded by PrivacyPolicySettings.ConsentRequestTimeout;
// waits on the player are not.
#include <memory>
#include <optional>
#include <vector>

#include "clients/consent/ConsentClient.h"
#include "sdk/core/ModuleType.h"
#include "sdk/privacypolicy/CmpInfo.h"
#include "sdk/privacypolicy/IConsentManager.h"
#include "sdk/privacypolicy/PrivacyPolicySettings.h"

namespace brisvane {

class IAnalyticsUserService;
class IInitObserver;
class IModulesInitializer;

class AdMobConsentManager final : public IConsentManager, public std::enable_shared_from_this<AdMobConsentManager> {
 public:
  static constexpr const char* FormNumKey = "Brisvane.Cmp.FormNum";

  ~AdMobConsentManager() override;

  std::string PluginVersion() const override;
  bool IsUserConsentRequired() const override;
  bool IsUserConsentMutable() const override;
  bool IsConsentStatusUnknown() const override;
  bool IsConsentFormAvailable() const override;
  engine::Routine Initialize() override;
  engine::Routine LoadConsentForm() override;
  engine::Routine ShowInitialConsentForm() override;
  void TryShowUpdateConsentForm() override;
  void ResetConsentStatus() override;

  clients::ConsentStatus Status() const;
  bool isInitialFormPassed() const { return isInitialFormPassed_; }
  bool isUpdateFormShowing() const { return isUpdateFormShowing_; }
  // Closed forms waiting for the analytics module, oldest first.
  const std::vector<CmpInfo>& cachedInfos() const { return cachedInfos_; }
  // The stored number of the next form; a stored value below 1 reads as 1 (with a warning).
  static int FormNum();

 private:
  static engine::Routine RunInitialize(std::shared_ptr<AdMobConsentManager> self);
  static engine::Routine RunLoadForm(std::shared_ptr<AdMobConsentManager> self);
  static engine::Routine RunInitialForm(std::shared_ptr<AdMobConsentManager> self);
  static engine::Routine RunUpdateForm(std::shared_ptr<AdMobConsentManager> self);
  static engine::Routine RefreshConsentStatus(std::shared_ptr<AdMobConsentManager> self);
  // Waits while `*flag` is set, at most the settings' time-out; false when it timed out.
  static engine::Routine WaitForLibrary(std::shared_ptr<AdMobConsentManager> self, bool AdMobConsentManager::*flag, const char* what);

  void OnConsentInfoUpdated(std::optional<clients::FormError> error);
  void OnFormLoaded(std::shared_ptr<clients::ConsentForm> form, std::optional<clients::FormError> error);
  void OnCloseInitialConsentForm(std::optional<clients::FormError> error);
  void OnCloseUpdateConsentForm(std::optional<clients::FormError> error);
  void OnModuleInitialized(ModuleType module);
  void HandCmpInfo(std::optional<CmpInfo> info);
  void SendCmpInfo(const CmpInfo& info);
  std::shared_ptr<IAnalyticsUserService> UserService() const;
  bool IsAnalyticsInitialized() const;
  CmpInfo NewCmpInfo() const;
  void StopFollowingModules();

  std::shared_ptr<clients::ConsentForm> form_;
  bool isConsentInfoLoading_ = false;
  bool isFormLoading_ = false;
  bool isInitialFormPassed_ = false;
  bool isFirstFormLoad_ = true;
  bool isUpdateFormShowing_ = false;
  bool isInitialized_ = false;
  std::optional<CmpInfo> current_;
  std::vector<CmpInfo> cachedInfos_;
  std::weak_ptr<IModulesInitializer> modulesInitializer_;
  engine::EventConnection moduleConnection_ = 0;
  std::shared_ptr<IInitObserver> observer_;
};

// The consent module's configuration entry: binds IConsentManager to an AdMobConsentManager and
// tells the user analytics that a consent manager is present.
class AdMobConsentConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane

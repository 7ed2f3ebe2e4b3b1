/*
 * Drives the consent library through coroutines that start a request, then wait on a member flag
 * that the library's callback clears. Initialize refreshes the status and subscribes to module
 * start-up; the initial and update flows each load a form if needed, put a fresh record in
 * current_, show the form and wait for its close handler. That handler raises the events and
 * passes the record to HandCmpInfo, which sends it or keeps it in cachedInfos_ until the analytics
 * module reports in. Routines hold a shared pointer to the manager, library callbacks only a weak
 * one.
 */
#include "sdk/privacypolicy/AdMobConsentManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "sdk/analytics/AnalyticsUserService.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IModulesInitializer.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/InitObserver.h"
#include "sdk/core/RoutinesUtility.h"
#include "sdk/privacypolicy/PrivacyPolicySettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {
namespace {

constexpr const char* kLabel = "AdMobConsentManager: ";

clients::ConsentClient& Library() { return clients::ConsentClient::Current(); }

std::string StatusText() { return clients::ToString(Library().Status()); }

std::string ErrorText(const clients::FormError& error) {
  return "Code: " + std::to_string(error.ErrorCode) + " " + "Message: " + error.Message;
}

// Settings bound in the locator win over those inside the SDK's own settings.
float ConsentRequestTimeout() {
  auto settings = Brisvane::ServiceLocator().Resolve<PrivacyPolicySettings>();
  return settings ? settings->ConsentRequestTimeout : Brisvane::Settings().privacyPolicySettings->ConsentRequestTimeout;
}

}  // namespace

AdMobConsentManager::~AdMobConsentManager() { StopFollowingModules(); }

int AdMobConsentManager::FormNum() {
  // A missing key reads as 1, so the first form ever shown has number 1.
  const int stored = engine::PlayerPrefs::GetInt(FormNumKey, 1);
  if (stored >= 1) return stored;
  Brisvane::Logger().LogWarning(std::string(kLabel) + "stored " + FormNumKey + " " + std::to_string(stored) + " is not a form number; using 1");
  return 1;
}

clients::ConsentStatus AdMobConsentManager::Status() const { return Library().Status(); }

std::string AdMobConsentManager::PluginVersion() const { return Library().Version(); }

bool AdMobConsentManager::IsUserConsentRequired() const { return Status() == clients::ConsentStatus::Required; }

bool AdMobConsentManager::IsUserConsentMutable() const {
  const auto status = Status();
  return status == clients::ConsentStatus::Required || status == clients::ConsentStatus::Obtained;
}

bool AdMobConsentManager::IsConsentStatusUnknown() const { return Status() == clients::ConsentStatus::Unknown; }

bool AdMobConsentManager::IsConsentFormAvailable() const { return form_ && Library().IsConsentFormAvailable(); }

// The routine keeps its own shared pointer, so the manager outlives it even if its other owners
// let go. This requires the manager to be owned by a shared_ptr, as shared_from_this throws
// otherwise.
engine::Routine AdMobConsentManager::Initialize() { return RunInitialize(shared_from_this()); }

engine::Routine AdMobConsentManager::LoadConsentForm() { return RunLoadForm(shared_from_this()); }

engine::Routine AdMobConsentManager::ShowInitialConsentForm() { return RunInitialForm(shared_from_this()); }

void AdMobConsentManager::ResetConsentStatus() { Library().Reset(); }

void AdMobConsentManager::TryShowUpdateConsentForm() {
  // Without a routine runner the request is dropped and no flag changes.
  if (auto runner = Brisvane::ServiceLocator().Resolve<IRoutineRunner>()) runner->Run(RunUpdateForm(shared_from_this()));
}

// Takes a pointer to the member flag so that one routine serves both the information update and
// the form load. After a time-out it clears the flag itself; otherwise the next request would join
// the unanswered one instead of asking the library again. A late answer still reaches its handler.
engine::Routine AdMobConsentManager::WaitForLibrary(std::shared_ptr<AdMobConsentManager> self, bool AdMobConsentManager::*flag,
                                                    const char* what) {
  // Lives in the coroutine frame, so its address stays valid while the routine is suspended.
  bool timedOut = false;
  const float timeout = ConsentRequestTimeout();
  std::function<bool()> answered = [self, flag] { return !((*self).*flag); };
  engine::Routine wait = RoutinesUtility::WaitUntilOrTimeout(std::move(answered), timeout, &timedOut);
  co_await std::move(wait);
  if (timedOut) {
    // A library that never answers must not hold the start-up: give up on this request.
    (*self).*flag = false;
    Brisvane::Logger().LogWarning(std::string(kLabel) + what + " got no answer within " + std::to_string(static_cast<int>(timeout)) +
                                  " s; going on with ConsentStatus: " + StatusText());
  }
}

engine::Routine AdMobConsentManager::RunInitialize(std::shared_ptr<AdMobConsentManager> self) {
  if (self->isInitialized_) co_return;
  // Set before the first suspension, so a second call returns at once, even while the first is
  // still waiting for the library.
  self->isInitialized_ = true;
  auto& locator = Brisvane::ServiceLocator();
  self->observer_ = locator.Resolve<IInitObserver>();
  // Empty without an observer, which also skips the timing report at the end.
  const std::optional<double> start = self->observer_ ? std::optional<double>(self->observer_->CurrentTime()) : std::nullopt;
  Brisvane::Logger().LogInfo("Start initializing AdMobConsentManager");

  if (auto modules = locator.Resolve<IModulesInitializer>()) {
    self->modulesInitializer_ = modules;
    std::weak_ptr<AdMobConsentManager> weak = self;
    // The weak pointer keeps the subscription from holding the manager alive.
    self->moduleConnection_ = modules->OnModuleInitialized.Add(std::weak_ptr<const void>(self), [weak](ModuleType module) {
      if (auto me = weak.lock()) me->OnModuleInitialized(module);
    });
  }
  // Has to come before the first request: the callbacks write plain flags and members that the
  // routines read without a lock.
  Library().SetCallbacksOnMainThread(true);

  engine::Routine refresh = RefreshConsentStatus(self);
  co_await std::move(refresh);
  if (start && self->observer_) self->observer_->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "admob_consent_init_time", *start, false);
}

engine::Routine AdMobConsentManager::RefreshConsentStatus(std::shared_ptr<AdMobConsentManager> self) {
  // A call made while a request is running sends no second one; it only waits for the same flag.
  if (!self->isConsentInfoLoading_) {
    self->isConsentInfoLoading_ = true;
    std::weak_ptr<AdMobConsentManager> weak = self;
    clients::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    Library().RequestConsentInfoUpdate(parameters, [weak](std::optional<clients::FormError> error) {
      if (auto me = weak.lock()) me->OnConsentInfoUpdated(std::move(error));
    });
  }
  engine::Routine wait = WaitForLibrary(self, &AdMobConsentManager::isConsentInfoLoading_, "consent information update");
  co_await std::move(wait);
}

void AdMobConsentManager::OnConsentInfoUpdated(std::optional<clients::FormError> error) {
  // Cleared on failure as well, since this is what ends the wait in RefreshConsentStatus.
  isConsentInfoLoading_ = false;
  const std::string head = std::string(kLabel) + "OnInitializeConsentInfo: ";
  if (!error) Brisvane::Logger().LogInfo(head + "Success with Status: " + StatusText());
  else Brisvane::Logger().LogInfo(head + "Failed with" + "ErrorCode: " + std::to_string(error->ErrorCode) + " and Message: " + error->Message);
  // A player whose consent is already stored counts as having passed the initial form, so
  // RunInitialForm will not show it.
  if (Status() == clients::ConsentStatus::Obtained) isInitialFormPassed_ = true;
}

engine::Routine AdMobConsentManager::RunLoadForm(std::shared_ptr<AdMobConsentManager> self) {
  std::optional<double> start;
  if (!self->isFormLoading_) {
    // Only the first load is timed for the start-up report. For later loads, and for callers that
    // join a running one, start stays empty and nothing is reported.
    if (self->isFirstFormLoad_) {
      self->isFirstFormLoad_ = false;
      if (self->observer_) start = self->observer_->CurrentTime();
    }
    Brisvane::Logger().LogInfo(std::string(kLabel) + "Start loading consent form");
    self->isFormLoading_ = true;
    std::weak_ptr<AdMobConsentManager> weak = self;
    Library().LoadConsentForm([weak](std::shared_ptr<clients::ConsentForm> form, std::optional<clients::FormError> error) {
      if (auto me = weak.lock()) me->OnFormLoaded(std::move(form), std::move(error));
    });
  }
  engine::Routine wait = WaitForLibrary(self, &AdMobConsentManager::isFormLoading_, "consent form load");
  co_await std::move(wait);
  if (start && self->observer_) self->observer_->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "admob_consent_form_load_time", *start, false);
}

void AdMobConsentManager::OnFormLoaded(std::shared_ptr<clients::ConsentForm> form, std::optional<clients::FormError> error) {
  // Stored before the flag is cleared, so a waiting routine that resumes finds the new form. A
  // null form from a failed load replaces the earlier one and makes IsConsentFormAvailable false.
  form_ = std::move(form);
  isFormLoading_ = false;
  const std::string head = std::string(kLabel) + "OnConsentFormLoaded: ";
  if (!error) Brisvane::Logger().LogInfo(head + "Success with ConsentStatus: " + StatusText());
  else Brisvane::Logger().LogInfo(head + "Form failed to load: " + ErrorText(*error) + " " + "ConsentStatus: " + StatusText());
}

CmpInfo AdMobConsentManager::NewCmpInfo() const { return CmpInfo(FormNum(), RoutinesUtility::RealtimeNow()); }

engine::Routine AdMobConsentManager::RunInitialForm(std::shared_ptr<AdMobConsentManager> self) {
  // Nothing to show unless consent is required and the form has not been passed yet.
  if (self->Status() != clients::ConsentStatus::Required || self->isInitialFormPassed_) co_return;
  if (!self->form_ || !Library().IsConsentFormAvailable()) {
    engine::Routine load = RunLoadForm(self);
    co_await std::move(load);
  }
  // Checked again because the load may have failed or timed out; the start-up then goes on without
  // a form.
  if (!self->IsConsentFormAvailable()) co_return;
  const double start = self->observer_ ? self->observer_->CurrentTime() : 0.0;
  // Filled before the form is shown, because the close handler takes the record from here and its
  // Time counts from this moment.
  self->current_ = self->NewCmpInfo();
  std::weak_ptr<AdMobConsentManager> weak = self;
  Library().ShowPrivacyOptionsForm([weak](std::optional<clients::FormError> error) {
    if (auto me = weak.lock()) me->OnCloseInitialConsentForm(std::move(error));
  });
  // Ends when OnCloseInitialConsentForm sets the flag; there is no time-out, as the player may
  // read for as long as they like.
  engine::WaitUntil passed{[self] { return self->isInitialFormPassed_; }};
  co_await std::move(passed);
  if (self->observer_) {
    self->observer_->SetModuleUnitInitTime(ModuleType::PrivacyPolicy, "user_consent_time", start, true);
    // ConsentTime is a field of the concrete InitObserver, so other observers get only the unit
    // time. With start 2.5 and a close seen at 14.0 it becomes 11.5.
    if (auto concrete = std::dynamic_pointer_cast<InitObserver>(self->observer_))
      concrete->ConsentTime = static_cast<float>(concrete->CurrentTime() - start);
  }
}

void AdMobConsentManager::OnCloseInitialConsentForm(std::optional<clients::FormError> error) {
  // Set on an error too, or RunInitialForm would wait forever. It comes before the events, so
  // their handlers already see the form as passed.
  isInitialFormPassed_ = true;
  OnConsentFormClosed.Invoke();
  OnConsentStatusUpdate.Invoke();
  const std::string head = std::string(kLabel) + "OnCloseInitialConsentForm: ";
  if (!error) {
    Brisvane::Logger().LogInfo(head + "ConsentStatus: " + StatusText());
    HandCmpInfo(std::move(current_));
  } else {
    Brisvane::Logger().LogInfo(head + ErrorText(*error) + "ConsentStatus: " + StatusText());
  }
  // A moved-from optional still holds a value, so it has to be emptied explicitly. After an error
  // this discards the record unsent.
  current_.reset();
}

engine::Routine AdMobConsentManager::RunUpdateForm(std::shared_ptr<AdMobConsentManager> self) {
  // A request made while another is in progress is ignored, not queued. The flag covers the
  // refresh and the load as well as the display, so every early exit below has to clear it.
  if (self->isUpdateFormShowing_) co_return;
  self->isUpdateFormShowing_ = true;
  if (self->Status() == clients::ConsentStatus::Unknown) {
    engine::Routine refresh = RefreshConsentStatus(self);
    co_await std::move(refresh);
  }
  // Read again, since the refresh above may have changed it. A status still Unknown, for example
  // after a time-out, ends the request here.
  const auto status = self->Status();
  if (status != clients::ConsentStatus::Obtained && status != clients::ConsentStatus::Required) {
    self->isFormLoading_ = false;
    // Cleared too, so a later request (back online, say) can still show the form.
    self->isUpdateFormShowing_ = false;
    co_return;
  }
  // Unlike the initial flow, this loads a form even when one is already held, or joins a load that
  // is still running.
  engine::Routine load = RunLoadForm(self);
  co_await std::move(load);
  if (!self->IsConsentFormAvailable()) {
    self->isUpdateFormShowing_ = false;
    co_return;
  }
  self->OnConsentFormShowed.Invoke();
  // The same number goes into the record made below, because the stored one moves on only in
  // HandCmpInfo. Analytics can thus match the attempt with its result.
  const int formNum = FormNum();
  if (auto user = self->UserService()) user->SendTryShowUpdateCmp(formNum);
  self->current_ = self->NewCmpInfo();
  std::weak_ptr<AdMobConsentManager> weak = self;
  Library().ShowPrivacyOptionsForm([weak](std::optional<clients::FormError> error) {
    if (auto me = weak.lock()) me->OnCloseUpdateConsentForm(std::move(error));
  });
  engine::WaitWhile showing{[self] { return self->isUpdateFormShowing_; }};
  co_await std::move(showing);
}

void AdMobConsentManager::OnCloseUpdateConsentForm(std::optional<clients::FormError> error) {
  // Lets RunUpdateForm finish and allows the next update request, whether the form closed well or
  // with an error.
  isUpdateFormShowing_ = false;
  OnConsentFormClosed.Invoke();
  OnConsentStatusUpdate.Invoke();
  if (!error) {
    Brisvane::Logger().LogInfo(std::string(kLabel) + "OnCloseUpdateConsentForm:" + "ConsentStatus: " + StatusText());
    HandCmpInfo(std::move(current_));
  } else {
    Brisvane::Logger().LogInfo(std::string(kLabel) + "OnCloseUpdateConsentForm: " + ErrorText(*error) + "ConsentStatus: " + StatusText());
  }
  current_.reset();
}

// Falls back to the locator when Initialize has not stored the modules initializer or it no longer
// exists. With none at all the answer is false, so records are cached.
bool AdMobConsentManager::IsAnalyticsInitialized() const {
  auto modules = modulesInitializer_.lock();
  if (!modules) modules = Brisvane::ServiceLocator().Resolve<IModulesInitializer>();
  return modules && modules->IsModuleInitialized(ModuleType::Analytics);
}

// Completes the record at close and advances the stored form number. With 3 stored, the record
// made at display carries 3 and 4 is stored here; a form that ended in an error never gets here,
// so its number is used again.
void AdMobConsentManager::HandCmpInfo(std::optional<CmpInfo> info) {
  if (!info) return;
  auto appUtility = Brisvane::ServiceLocator().Resolve<AppUtility>();
  if (appUtility) {
    info->TcfString = appUtility->GetCachedStringValue(AppUtility::IABTCF_TCString);
    info->AdditionalConsents = appUtility->GetCachedStringValue(AppUtility::IABTCF_AddtlConsent);
  }
  // A record created at 100.0 and closed at 112.5 gets Time 12.5.
  info->Time = static_cast<float>(RoutinesUtility::RealtimeNow() - info->createdRealtime);
  engine::PlayerPrefs::SetInt(FormNumKey, FormNum() + 1);
  if (IsAnalyticsInitialized()) SendCmpInfo(*info);
  else cachedInfos_.push_back(std::move(*info));
}

// Prefers the analytics manager's user service and asks the locator only when there is no manager
// or it has none.
std::shared_ptr<IAnalyticsUserService> AdMobConsentManager::UserService() const {
  auto analytics = Brisvane::ServiceLocator().Resolve<IAnalyticsManager>();
  auto user = analytics ? analytics->UserService() : nullptr;
  return user ? user : Brisvane::ServiceLocator().Resolve<IAnalyticsUserService>();
}

void AdMobConsentManager::SendCmpInfo(const CmpInfo& info) {
  if (auto user = UserService()) user->SendCmpClosed(info);
}

void AdMobConsentManager::OnModuleInitialized(ModuleType module) {
  if (module != ModuleType::Analytics) return;
  // One notification is enough: from now on HandCmpInfo finds analytics initialized and sends
  // directly.
  StopFollowingModules();
  // The list is moved out first, so a record cached during the sending cannot disturb the loop.
  // Records go out in the order the forms closed.
  auto cached = std::move(cachedInfos_);
  cachedInfos_.clear();
  for (const auto& info : cached) SendCmpInfo(info);
}

void AdMobConsentManager::StopFollowingModules() {
  // Zero means not subscribed, which makes a second call, such as the destructor's after analytics
  // came up, do nothing.
  if (!moduleConnection_) return;
  if (auto modules = modulesInitializer_.lock()) modules->OnModuleInitialized.Remove(moduleConnection_);
  moduleConnection_ = 0;
}

void AdMobConsentConfiguration::Configure() {
  auto& locator = Brisvane::ServiceLocator();
  // A consent manager bound earlier is kept.
  if (!locator.IsBound<IConsentManager>()) locator.Bind<IConsentManager>().AsSingleton<AdMobConsentManager>();
  // Asks the locator at each call, so the answer follows later changes to the bindings.
  AnalyticsUserService::IsConsentManagerBound = [] { return Brisvane::ServiceLocator().IsBound<IConsentManager>(); };
}

}  // namespace brisvane

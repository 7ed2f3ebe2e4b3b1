/*
 * Drives one full-screen ad unit from load to close for whichever ad format the derived class
 * plugs in through the protected hooks. InitializeModule has to come first: it collects adapters,
 * subscribes to the SDK and reads the ad unit id that later steps compare and pass on. Loading
 * runs through FullScreenLoadRoutine, which calls back into the private steps, and the SDK then
 * answers in OnLoaded or OnLoadFailed. Those two maintain the shared state: the availability flag,
 * the retry counter and the last information per unit. DestroyLoaded reads that information,
 * clears it on success and starts a new load.
 */
#pragma once
// What the network's rewarded and interstitial modules share: load with back-off, the SDK's
// full-screen callbacks turned into notices, and destroying a loaded advertisement.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clients/admediation/AdMediationSdk.h"
#include "sdk/adnetwork/AppLovinMediationAdActionParams.h"
#include "sdk/adnetwork/FullScreenLoadRoutine.h"
#include "sdk/adnetwork/IAdHelper.h"
#include "sdk/adnetwork/IAppLovinCustomAdapter.h"
#include "sdk/adnetwork/IAppLovinHelper.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/Settings.h"
#include "sdk/mediationads/GenericAdModules.h"
#include "sdk/adnetwork/AppLovinSdkSettings.h"

namespace brisvane {

class AppLovinAdvertisingServiceImplementor;

// TBase supplies LoadAd, the notices and the runner; TAdapter selects which custom adapters take
// part. The object must be owned by a shared_ptr: otherwise weak_from_this() yields an empty
// pointer, and both the load routine and the delayed reload would end without doing anything.
template <class TBase, class TAdapter>
class AppLovinFullScreenModule : public TBase, public IFullScreenLoadSteps {
 public:
  using Params = IEventAds::Params;

  void InitializeModule() override {
    // Cleared first so that a repeated call rebuilds the list instead of holding the same adapter
    // twice.
    customAdapters_.clear();
    // The cast keeps adapters that implement this format's interface, so an adapter serving both
    // formats lands in the list of both modules.
    if (auto service = this->AdvertisingService())
      for (auto& adapter : service->CustomAdapters)
        if (auto typed = std::dynamic_pointer_cast<TAdapter>(adapter)) customAdapters_.push_back(typed);
    adHelper_ = this->Locator().template Resolve<IAdHelper>();
    sdk_ = clients::AdMediationSdk::Current();
    // Callbacks() and SubscribeExtra() dereference sdk_, so they are reached only when it exists.
    // Without it the module still reads its ad unit id below.
    if (sdk_) {
      auto& cb = Callbacks();
      // The subscriptions carry a weak owner beside the raw this, so they do not keep the module
      // alive by themselves.
      std::weak_ptr<const void> owner = this->weak_from_this();
      cb.OnAdLoaded.Add(owner, [this](const std::string& u, const clients::AdInfo& i) { OnLoaded(u, i); });
      cb.OnAdLoadFailed.Add(owner, [this](const std::string& u, const clients::AdErrorInfo& e) { OnLoadFailed(u, e); });
      cb.OnAdDisplayed.Add(owner, [this](const std::string&, const clients::AdInfo& i) {
        this->Invoke_OnAdShow(Record(AdActionResultType::Success, &i));
      });
      cb.OnAdClicked.Add(owner, [this](const std::string&, const clients::AdInfo& i) {
        this->OnAdClick.Invoke(*Record(AdActionResultType::Success, &i));
      });
      cb.OnAdHidden.Add(owner, [this](const std::string&, const clients::AdInfo& i) { OnHidden(i); });
      // A failed display is reported as a show with an error. The next load is requested here
      // because this handler does not pass through OnHidden.
      cb.OnAdDisplayFailed.Add(owner, [this](const std::string&, const clients::AdErrorInfo& e, const clients::AdInfo& i) {
        auto p = Record(AdActionResultType::Error, &i);
        p->SetError(e.Code, e.Message);
        this->Invoke_OnAdShow(p);
        this->LoadAd();
      });
      cb.OnAdRevenuePaid.Add(owner, [this](const std::string&, const clients::AdInfo& i) {
        auto p = Record(AdActionResultType::Unknown, &i);
        p->SetImpressionParameters(i);
        this->Invoke_OnImpressionDataReceive(p);
      });
      SubscribeExtra(owner);
    }
    // Without settings or an entry for this type the id stays as it was, empty on a first run, and
    // DestroyLoaded then returns at once.
    if (auto settings = this->Locator().template Resolve<AppLovinSdkSettings>())
      if (const auto* module = settings->GetAdModuleSettingsForAdType(this->AdType())) _adUnitId = module->_androidModuleId;
    _adUnitCount = 1;
  }

  const std::string& AdUnitId() const { return _adUnitId; }
  int RetryAttempt() const { return _retryAttempt; }
  bool IsReloadScheduled() const { return reload_.IsRunning(); }

  // Destroys the loaded advertisement when the unit is ready (the helper's DestroyLoadedAd).
  void DestroyLoaded() {
    if (_adUnitId.empty() || !sdk_ || !IsSdkReady()) return;
    const clients::AdInfo* info = nullptr;
    // A failed load leaves an entry without a value, so both the entry and its content are
    // checked; info stays null if either is missing.
    if (auto it = _lastLoadedAdInfo.find(_adUnitId); it != _lastLoadedAdInfo.end() && it->second) info = &*it->second;
    auto tryRecord = Record(AdActionResultType::Unknown, info);
    // Set separately because SetBaseParameters leaves the unit untouched when info is null.
    tryRecord->AdUnitId = _adUnitId;
    this->OnAdTryDestroy.Invoke(*tryRecord);
    if (!adHelper_) adHelper_ = this->Locator().template Resolve<IAdHelper>();
    // A missing helper counts as a non-critical failure: it ends in a warning and error code 0,
    // while a critical answer gives code 1 and error logs.
    const AdDestroyData answer = adHelper_ ? Destroy(*adHelper_) : AdDestroyData{_adUnitId, false, "No ad helper", false};
    auto helper = ModuleHelper();
    if (answer.IsSuccess) {
      // Filled before the erase below, because info points into _lastLoadedAdInfo and would dangle
      // afterwards.
      auto p = Record(AdActionResultType::Success, info);
      p->AdUnitId = _adUnitId;
      this->OnAdDestroy.Invoke(*p);
      _retryAttempt = 0;
      _lastLoadedAdInfo.erase(_adUnitId);
      this->LoadAd();
      if (helper) helper->InvokeOnAdDestroy(*p);
      return;
    }
    auto p = Record(AdActionResultType::Error, info);
    p->AdUnitId = _adUnitId;
    p->SetError(answer.IsCriticalError ? 1 : 0, answer.ErrorMessage);
    this->OnAdDestroyFailed.Invoke(*p);
    const std::string text = std::string(DestroyFailText()) + answer.ErrorMessage;
    if (answer.IsCriticalError) {
      Brisvane::Logger().LogError(text);
      Brisvane::Logger().LogError("Exception: " + text);
    } else {
      Brisvane::Logger().LogWarning(text);
    }
    if (helper) helper->InvokeOnAdDestroyFailed(*p);
  }

  void AdNeeded(const std::string& placement) { this->Invoke_OnAdNeeded(this->CreateAdActionParameters(AdActionResultType::Unknown, placement)); }

 protected:
  // The overrides of Callbacks and of the Sdk hooks dereference sdk_, so callers must have checked
  // it for null.
  virtual clients::AdMediationSdk::FullScreenCallbacks& Callbacks() = 0;
  virtual void SdkLoad() = 0;
  virtual bool SdkIsReady() const = 0;
  virtual void SdkShow() = 0;
  virtual engine::Routine RequestFrom(TAdapter& adapter) = 0;
  virtual bool HasRequested(const TAdapter& adapter) const = 0;
  virtual const char* RetryLabel() const = 0;  // "Interstitial" / "Rewarded"
  virtual const char* DestroyFailText() const = 0;
  virtual AdDestroyData Destroy(IAdHelper& helper) = 0;
  virtual std::shared_ptr<IAppLovinAdModuleHelper> ModuleHelper() = 0;
  virtual void SubscribeExtra(const std::weak_ptr<const void>&) {}
  virtual void OnHidden(const clients::AdInfo& info) = 0;

  bool IsSdkReady() const { return sdk_ && SdkIsReady(); }
  // The flag drops when a new load begins, so the unit is not offered during a reload even if the
  // SDK still calls it ready.
  bool IsLoadedAndReady() const { return available_ && IsSdkReady(); }

  // The cast is unchecked: it relies on CreateAdActionParameters returning the type that NewParams
  // makes, so the two must stay in step.
  std::shared_ptr<AppLovinMediationAdActionParams> Record(AdActionResultType result, const clients::AdInfo* info) {
    auto p = std::static_pointer_cast<AppLovinMediationAdActionParams>(this->CreateAdActionParameters(result));
    p->SetBaseParameters(info);
    return p;
  }
  Params NewParams() const override { return std::make_shared<AppLovinMediationAdActionParams>(); }

  // A load routine still in progress is stopped before the new one starts, so two of them never
  // request the same unit side by side. The routine gets a weak reference and ends by itself if
  // the module is gone.
  void StartLoadingAd() override {
    TBase::StartLoadingAd();
    auto runner = this->Runner();
    if (!runner) return;
    if (loadRoutine_.IsRunning()) runner->Stop(loadRoutine_);
    loadRoutine_ = runner->Run(FullScreenLoadRoutine(this->weak_from_this()));
  }

  void OnLoaded(const std::string& unit, const clients::AdInfo& info) {
    // An answer for another unit must not touch this unit's availability or retry counter.
    if (unit != _adUnitId) return;
    available_ = true;
    _lastLoadedAdInfo[unit] = info;
    _retryAttempt = 0;
    auto p = Record(AdActionResultType::Success, &info);
    this->Invoke_OnAdRespond(p);
    if (auto helper = ModuleHelper()) helper->InvokeOnAdLoaded(*p);
  }

  // Marks the unit unavailable and schedules the next attempt with a growing delay. With a unit
  // count of 1 the remainder is always 0, so the delayed branch runs: the third failure gives
  // factor 3 and delay 1 << 3 = 8. The factor is capped at 6, so the delay stops growing at 64.
  // OnLoaded and a successful destroy set the counter back to 0.
  void OnLoadFailed(const std::string& unit, const clients::AdErrorInfo& error) {
    if (unit != _adUnitId) return;
    available_ = false;
    _lastLoadedAdInfo[unit] = std::nullopt;
    auto runner = this->Runner();
    // A reload still waiting from an earlier failure is dropped, so that one failure leads to one
    // reload.
    if (reload_.IsRunning() && runner) runner->Stop(reload_);
    _retryAttempt += 1;
    if (_retryAttempt % _adUnitCount != 0) {
      this->LoadAd();
    } else {
      const int factor = _retryAttempt / _adUnitCount;
      const float delay = static_cast<float>(1 << std::min(6, factor));
      Brisvane::Logger().LogInfo(std::string(RetryLabel()) + " timeout added on " + std::to_string(_retryAttempt) + " retry with " + unit +
                                 ", ad units count = " + std::to_string(_adUnitCount) + ", timeout factor = " + std::to_string(factor) +
                                 " delay = " + std::to_string(static_cast<int>(delay)));
      // The delayed call holds the module weakly, so a module released during the wait is not
      // loaded again.
      std::weak_ptr<AdsLoader> weak = this->weak_from_this();
      if (runner)
        reload_ = runner->Run(delay, [weak] {
          if (auto self = weak.lock()) self->LoadAd();
        });
    }
    // There is no advertisement information after a failed load, so SetBaseParameters adds just
    // the country and the error is set here.
    auto p = Record(AdActionResultType::Error, nullptr);
    p->SetError(error.Code, error.Message);
    this->Invoke_OnAdRespond(p);
  }

  std::string _adUnitId;
  int _retryAttempt = 0;
  // Divisor in OnLoadFailed, so it must never be 0.
  int _adUnitCount = 1;
  bool available_ = false;
  std::shared_ptr<clients::AdMediationSdk> sdk_;

 private:
  // The load routine's steps (the routine itself is not a template: see FullScreenLoadRoutine).
  void BeginLoad() override { available_ = false; }
  // Builds the routines without running them; the load routine hands them to the runner. Adapters
  // that already requested are left out.
  std::vector<engine::Routine> StartAdapterRequests() override {
    std::vector<engine::Routine> requests;
    for (auto& adapter : customAdapters_)
      if (!HasRequested(*adapter)) requests.push_back(RequestFrom(*adapter));
    return requests;
  }
  void AdaptersDone() override { customAdapters_.clear(); }  // adapters take part in the first load only
  void RequestAndLoad() override {
    // The request notice goes out before the SDK call, and also when there is no SDK.
    this->Invoke_OnAdRequested(this->CreateAdActionParameters(AdActionResultType::Unknown));
    if (sdk_) SdkLoad();
  }
  bool HasAdapters() const override { return !customAdapters_.empty(); }

  std::vector<std::shared_ptr<TAdapter>> customAdapters_;
  std::shared_ptr<IAdHelper> adHelper_;
  // Three states per unit: no entry before a result or after a destroy, an entry with a value
  // after a load, an empty entry after a failure.
  std::map<std::string, std::optional<clients::AdInfo>> _lastLoadedAdInfo;
  engine::RoutineHandle loadRoutine_;
  engine::RoutineHandle reload_;
};

}  // namespace brisvane

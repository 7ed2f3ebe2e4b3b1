/*
 * Joins the modules of one ad type from several services behind a single set of events. Initialize
 * subscribes to each service that has a matching module; a service enters advertisingServiceInfos
 * once it reports Success, and deferred operations then run. Module notices are logged or passed
 * straight on, with opened and closed going through virtual handlers that also update the showing
 * flag and the hide callback. Derived classes decide what counts as available.
 */
#pragma once
// One advertisement type's controller over every advertising service's module of that type:
// chooses the module that shows and relays its notices with the placement and an outcome callback.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "sdk/advertising/IAdsController.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/TypeName.h"
#include "sdk/mediationads/IAdvertisingService.h"

namespace brisvane {

// Pairs a service with its module and shares ownership of both. Entries are added with a non-null
// controlledElement, which FindAvailable relies on when it dereferences it.
template <class T>
struct AdvertisingServiceInfo {
  std::shared_ptr<IAdvertisingService> advertisingService;
  std::shared_ptr<T> controlledElement;
};

template <class T>
class AdvertisingController : public virtual IAdsController, public std::enable_shared_from_this<AdvertisingController<T>> {
 public:
  using Notice = engine::Event<const IMediationAdActionParams&>;
  Notice OnAdRespond, OnAdRequested, OnAdTryShow, OnAdOpened, OnAdClosed, OnAdClick, OnAdsFullyWatch, OnAdNeeded, OnAdImpression,
      OnAdTryDestroy, OnAdDestroy, OnAdDestroyFailed;

  bool IsShowing() const override { return _isShowing; }
  void SetIsShowing(bool showing) {
    Brisvane::Logger().LogInfo("Banner Change is showing " + Bool(_isShowing) + " => " + Bool(showing));
    _isShowing = showing;
  }
  const std::string& AdvertisingPlacement() const override { return advertisingPlacement_; }
  void SetAdvertisingPlacement(const std::string& placement) override { advertisingPlacement_ = placement; }
  const std::vector<AdvertisingServiceInfo<T>>& ServiceInfos() const { return advertisingServiceInfos; }

  void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& services) {
    // The handlers capture a raw this, and this weak owner ties them to the controller's lifetime.
    // The controller must therefore already be held by a shared_ptr; otherwise weak_from_this
    // gives an empty pointer.
    std::weak_ptr<const void> owner = this->weak_from_this();
    for (const auto& service : services) {
      auto module = FirstModule(*service);
      if (!module) continue;
      // Captured weakly because the handler is stored in the service's own event: a strong pointer
      // there would make the service keep itself alive.
      std::weak_ptr<IAdvertisingService> weakService = service;
      auto id = service->OnServiceInitialized.Add(owner, [this, weakService](IInitializable*, InitializationStatus status) {
        if (auto s = weakService.lock()) OnServiceInitialized(s, status);
      });
      serviceConnections_.emplace_back(&service->OnServiceInitialized, id);
      // Notices are relayed from this point on, even before the service has reported Success and
      // become a candidate for showing.
      SubscribeNotices(*module, owner);
    }
  }

  void ScheduleOperation(std::function<void()> op) { _operationsQueue.push_back(std::move(op)); }
  // Runs the operations queued now; those queued while they run wait for the next run.
  void RunDeferredOperations() {
    // The count is fixed up front. With A and B queued, and A scheduling C, this run executes A
    // and B and leaves C in the queue.
    size_t count = _operationsQueue.size();
    while (count-- > 0 && !_operationsQueue.empty()) {
      // Moved out and popped before the call, so the operation may itself change the queue.
      auto op = std::move(_operationsQueue.front());
      _operationsQueue.pop_front();
      if (op) op();
    }
  }
  size_t DeferredCount() const { return _operationsQueue.size(); }

 protected:
  static std::string Bool(bool v) { return v ? "True" : "False"; }
  static std::shared_ptr<T> FirstModule(const IAdvertisingService& service) {
    // When a service offers several modules of this type, the first in its list is used and the
    // others are ignored.
    for (const auto& module : service.SupportedAdsModules())
      if (auto typed = std::dynamic_pointer_cast<T>(module)) return typed;
    return nullptr;
  }
  // The first entry whose module reports available, or null.
  const AdvertisingServiceInfo<T>* FindAvailable() const {
    // Entries stand in the order in which services succeeded, not the order given to Initialize:
    // if B succeeds before A, B is asked first. The returned pointer refers into the vector, so do
    // not keep it across a later service initialisation.
    for (const auto& info : advertisingServiceInfos)
      if (IsModuleAvailable(*info.controlledElement)) return &info;
    return nullptr;
  }
  virtual bool IsModuleAvailable(const T& module) const = 0;

  virtual void HandleOpened(const IMediationAdActionParams& p) {
    Log("On {0} AdOpened: AdType = {1}; ", p);
    // An Error result means the ad did not open, so the flag is lowered and the callback told
    // before the event goes out. On other results the flag is left as it is; nothing in this class
    // raises it.
    if (p.ActionResultType == AdActionResultType::Error) {
      SetIsShowing(false);
      if (advertisingHideCallback) advertisingHideCallback(AdActionResultType::Error);
    }
    OnAdOpened.Invoke(p);
  }
  virtual void HandleClosed(const IMediationAdActionParams& p) {
    Log("On {0} AdClosed: AdType = {1}; ", p);
    // Lowered before the event, so OnAdClosed listeners already see IsShowing() as false. The
    // callback runs after them, the reverse of the order in HandleOpened.
    SetIsShowing(false);
    OnAdClosed.Invoke(p);
    if (advertisingHideCallback) advertisingHideCallback(p.ActionResultType);
  }

  void Log(const std::string& pattern, const IMediationAdActionParams& p) const {
    std::string line = pattern;
    auto put = [&](const std::string& key, const std::string& value) {
      // Replaces the first occurrence of a key and leaves a pattern without it unchanged, which
      // lets LogPrefix pass text that has no placeholders.
      if (auto at = line.find(key); at != std::string::npos) line.replace(at, key.size(), value);
    };
    put("{0}", p.MediationName);
    put("{1}", ToString(p.AdType));
    line += "Result = " + std::to_string(static_cast<int>(p.ActionResultType)) + "; Placement = " + p.Placement + "; Network = " +
            p.AdNetworkName + "; Format = " + p.AdFormatName + "; ";
    // The message decides: an error code with an empty message is not logged.
    if (!p.ErrorMessage.empty()) line += "Error Code: " + std::to_string(p.ErrorCode) + "; Error: " + p.ErrorMessage + "; ";
    Brisvane::Logger().LogInfo(line);
  }

  std::vector<AdvertisingServiceInfo<T>> advertisingServiceInfos;
  // Called with the outcome by both handlers but neither set nor cleared in this class, so its
  // lifetime is up to the derived controller.
  AdResultCallback advertisingHideCallback;
  std::deque<std::function<void()>> _operationsQueue;
  bool _isShowing = false;

 private:
  void OnServiceInitialized(const std::shared_ptr<IAdvertisingService>& service, InitializationStatus status) {
    // Any other status keeps the connection, so a Success reported later is still handled.
    if (status != InitializationStatus::Success) return;
    for (auto it = serviceConnections_.begin(); it != serviceConnections_.end(); ++it) {
      if (it->first == &service->OnServiceInitialized) {
        // Disconnected on the first Success, so that a repeated report does not add the service
        // twice. The stored event pointer is used only after it matches the live service's event.
        it->first->Remove(it->second);
        serviceConnections_.erase(it);
        break;
      }
    }
    auto module = FirstModule(*service);
    if (!module) {
      Brisvane::Logger().LogError("There is no supported ads implementor modules for " + TypeName<T>());
      return;
    }
    advertisingServiceInfos.push_back(AdvertisingServiceInfo<T>{service, module});
    // Runs after the entry is added, so operations that waited for a module can find this one.
    RunDeferredOperations();
  }

  // Passes the notice parameters on unchanged; the controller's own placement is not written into
  // them. Some names differ between the two sides: the module's OnAdFullyWatch becomes
  // OnAdsFullyWatch, and OnImpressionDataReceive becomes OnAdImpression.
  void SubscribeNotices(T& module, const std::weak_ptr<const void>& owner) {
    module.OnAdRequested.Add(owner, [this](const IMediationAdActionParams& p) {
      LogPrefix("On " + p.MediationName + " AdRequested: ", p);
      OnAdRequested.Invoke(p);
    });
    module.OnAdRespond.Add(owner, [this](const IMediationAdActionParams& p) {
      Log("On {0} AdRespond: AdType = {1}; ", p);
      OnAdRespond.Invoke(p);
    });
    module.OnAdTryShow.Add(owner, [this](const IMediationAdActionParams& p) { OnAdTryShow.Invoke(p); });
    module.OnAdOpened.Add(owner, [this](const IMediationAdActionParams& p) { HandleOpened(p); });
    module.OnAdClosed.Add(owner, [this](const IMediationAdActionParams& p) { HandleClosed(p); });
    module.OnAdClick.Add(owner, [this](const IMediationAdActionParams& p) {
      Log("On {0} AdClick: AdType = {1}; ", p);
      OnAdClick.Invoke(p);
    });
    module.OnAdFullyWatch.Add(owner, [this](const IMediationAdActionParams& p) {
      Log("On {0} Ads Fully Watched: AdType = {1}; ", p);
      OnAdsFullyWatch.Invoke(p);
    });
    module.OnAdNeeded.Add(owner, [this](const IMediationAdActionParams& p) { OnAdNeeded.Invoke(p); });
    module.OnImpressionDataReceive.Add(owner, [this](const IMediationAdActionParams& p) {
      LogPrefix("On " + p.MediationName + " ImpressionDataReceive: ", p);
      OnAdImpression.Invoke(p);
    });
    module.OnAdTryDestroy.Add(owner, [this](const IMediationAdActionParams& p) { OnAdTryDestroy.Invoke(p); });
    module.OnAdDestroy.Add(owner, [this](const IMediationAdActionParams& p) { OnAdDestroy.Invoke(p); });
    module.OnAdDestroyFailed.Add(owner, [this](const IMediationAdActionParams& p) { OnAdDestroyFailed.Invoke(p); });
  }
  void LogPrefix(const std::string& prefix, const IMediationAdActionParams& p) const { Log(prefix, p); }

  // The value reported until SetAdvertisingPlacement is called; log lines use the placement of the
  // notice instead.
  std::string advertisingPlacement_ = "Unknown";
  // Pairs each service's event address with its connection, so that OnServiceInitialized can find
  // the one to remove.
  std::vector<std::pair<engine::Event<IInitializable*, InitializationStatus>*, engine::EventConnection>> serviceConnections_;
};

}  // namespace brisvane

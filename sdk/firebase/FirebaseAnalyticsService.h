#pragma once
// The Firebase Analytics service: forwards accepted events to the client library, sets the
// library's log level from the SDK's, hands out the app-instance id, and reads once at start-up
// whether purpose 1 of the TCF consent string (store and access information on the device) is
// allowed. Reports its start only from the library's dependency check: Success or Failed.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/net/MainThreadQueue.h"
#include "sdk/analytics/AbstractAnalyticsService.h"
#include "sdk/analytics/AdapterContracts.h"
#include "sdk/core/IResolvable.h"
#include "sdk/core/LoggingSettings.h"

namespace brisvane {

class FirebaseAnalyticsService final : public AbstractAnalyticsService,
                                       public IFirebaseAnalytics,
                                       public IResolvable,
                                       public std::enable_shared_from_this<FirebaseAnalyticsService> {
 public:
  // --- static OnFirebaseDependenciesReady: raised on the main thread once the library is ready.
  // Adding and removing swap the whole handler list atomically, so any thread may subscribe.
  static uint64_t AddOnFirebaseDependenciesReady(std::function<void()> handler);
  static void RemoveOnFirebaseDependenciesReady(uint64_t id);
  static bool HasOnFirebaseDependenciesReady();

  void Initialize(bool isTrackingEnabled) override;
  std::string ServiceName() const override;
  // No callback when the id cannot be had (see the .cpp for the log lines).
  void GetAnalyticsInstanceIdAsync(std::function<void(const std::string&)> callback) override;
  void ResolveDependencies(ServiceLocator& serviceLocator) override;

  // Fixed at Initialize; true until then.
  bool isStoreAndAccessDeviceInfoAllowed() const { return _isStoreAndAccessDeviceInfoAllowed; }
  // The purpose-1 check itself (steps: no AppUtility, GDPR not applying, no string, no list: allowed).
  bool GetIsStoreAndAccessDeviceInfoAllowed() const;

 protected:
  std::shared_ptr<IEventFilter> EventFilter() const override;
  void SendEventToService(const std::string& eventName, const VariantMap* properties, bool force) override;

 private:
  struct Handler {
    uint64_t id;
    std::function<void()> fn;
  };
  using HandlerList = std::vector<Handler>;
  static std::atomic<std::shared_ptr<const HandlerList>>& Handlers();
  static void RaiseOnFirebaseDependenciesReady();
  void OnDependencies(int status);
  void Enqueue(std::function<void()> action);

  ServiceLocator* serviceLocator_ = nullptr;
  std::shared_ptr<engine::MainThreadQueue> mainThreadQueue_;
  std::shared_ptr<LoggingSettings> loggingSettings_;
  bool _isStoreAndAccessDeviceInfoAllowed = true;
};

}  // namespace brisvane

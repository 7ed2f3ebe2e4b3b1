#pragma once
// Base of the backends: the status with its log line and event, the real-time listener hook-up
// and the common ends of a fetch.
#include <memory>

#include "sdk/remoteconfig/IRemoteConfigService.h"
#include "sdk/remoteconfig/IRemoteConfigUpdateListener.h"

namespace brisvane {

class AbstractRemoteConfigService : public IRemoteConfigService, public std::enable_shared_from_this<AbstractRemoteConfigService> {
 public:
  std::string RemoteConfigLabel() const override { return "[RemoteConfig] "; }
  RemoteConfigStatus Status() const override { return status_; }
  // Resolves the update listener (from the SDK's locator) and follows its Updated.
  void Initialize(const KeyValueMap& defaults) override;
  // Unsubscribes from the listener and stops its tracking.
  void Dispose() override;

 protected:
  // Logs "{0} new remote service status: {1}, old: {2}", stores, raises StatusChanged (also when
  // unchanged).
  void SetStatus(RemoteConfigStatus status);
  // The listener's update: nothing while NotInitialized; else UpdateValues(), status Remotes,
  // ValuesUpdated and a log line.
  void OnRemoteUpdated();
  virtual void UpdateValues() {}
  virtual void CacheKeys() {}
  virtual RemoteConfigStatus GetActualStatus() { return status_; }
  // Start tracking updates, cache the keys, set the actual status, raise Fetched.
  void NotifyFetchCompleted();
  // Cache the keys, set the actual status, raise FetchError.
  void NotifyFetchFailed(RemoteConfigError::Type type, const std::string& text);

  std::shared_ptr<IRemoteConfigUpdateListener> updateListener;

 private:
  RemoteConfigStatus status_ = RemoteConfigStatus::NotInitialized;
  engine::Connection listenerConnection_;
};

}  // namespace brisvane

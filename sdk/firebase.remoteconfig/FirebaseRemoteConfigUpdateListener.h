#pragma once
// Follows the library's configuration-update event while tracking, when the settings support
// run-time updates. Main thread (the library's updates arrive there).
#include <memory>

#include "clients/remoteconfig/RemoteConfigClient.h"
#include "sdk/remoteconfig/IRemoteConfigUpdateListener.h"

namespace brisvane {

class FirebaseRemoteConfigUpdateListener final : public IRemoteConfigUpdateListener,
                                                 public std::enable_shared_from_this<FirebaseRemoteConfigUpdateListener> {
 public:
  ~FirebaseRemoteConfigUpdateListener() override { StopTracking(); }
  bool IsTracking() const { return tracking_; }
  // Nothing when tracking already or when run-time updates are not supported.
  void StartTracking() override;
  void StopTracking() override;

 private:
  void OnConfigUpdate(const clients::ConfigUpdate& update);

  bool tracking_ = false;
  std::weak_ptr<clients::RemoteConfigClient> library_;
  engine::EventConnection connection_ = 0;
};

}  // namespace brisvane

/*
 * Subscribes to the current library's update event and passes each error-free update on through
 * Updated. The library is held weakly, beside the connection number StopTracking needs to
 * unsubscribe.
 */
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigUpdateListener.h"

#include "sdk/core/Brisvane.h"
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigSettings.h"

namespace brisvane {

void FirebaseRemoteConfigUpdateListener::StartTracking() {
  if (tracking_ || !FirebaseRemoteConfigSettings::RuntimeUpdateSupported()) return;
  auto library = clients::RemoteConfigClient::Current();
  // tracking_ is still false here, so a later call can try again.
  if (!library) return;
  tracking_ = true;
  library_ = library;
  // The listener must be owned by a shared_ptr; otherwise this pointer is empty and the handler's
  // lock() fails on every update.
  std::weak_ptr<FirebaseRemoteConfigUpdateListener> weak = weak_from_this();
  connection_ = library->OnConfigUpdate.Add(std::weak_ptr<const void>(weak), [weak](const clients::ConfigUpdate& update) {
    if (auto self = weak.lock()) self->OnConfigUpdate(update);
  });
}

void FirebaseRemoteConfigUpdateListener::StopTracking() {
  // A repeated stop, such as the destructor's, finds connection_ at 0 and removes nothing.
  if (auto library = library_.lock(); library && connection_) library->OnConfigUpdate.Remove(connection_);
  connection_ = 0;
  library_.reset();
  tracking_ = false;
}

void FirebaseRemoteConfigUpdateListener::OnConfigUpdate(const clients::ConfigUpdate& update) {
  // An error is only logged: Updated is not raised and tracking stays on.
  if (!update.Error.empty()) {
    Brisvane::Logger().LogInfo("[RemoteConfig] [Firebase] Error occurred while listening: " + update.Error);
    return;
  }
  std::string keys;
  for (const auto& key : update.UpdatedKeys) keys += (keys.empty() ? "" : ", ") + key;
  Brisvane::Logger().LogInfo("[RemoteConfig] [Firebase] Updated keys: " + keys);
  Updated.Invoke();
}

}  // namespace brisvane

#pragma once
// The values the SDK serves and where they came from. While locked the cache keeps its status and
// map (a freeze flag, not a thread lock: everything runs on the main thread).
#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/RemoteConfigStatus.h"

namespace brisvane {

class RemotesCache {
 public:
  RemoteConfigStatus Status() const { return status_; }
  bool IsLocked() const { return isLocked_; }
  void SetLocked(bool locked) { isLocked_ = locked; }
  const KeyValueMap& KeyValues() const { return keyValues_; }
  // Replaces status and map unless locked; answers whether it did.
  bool SaveCache(RemoteConfigStatus status, KeyValueMap values) {
    if (isLocked_) return false;
    status_ = status;
    keyValues_ = std::move(values);
    return true;
  }

 private:
  RemoteConfigStatus status_ = RemoteConfigStatus::NotInitialized;
  bool isLocked_ = false;
  KeyValueMap keyValues_;
};

}  // namespace brisvane

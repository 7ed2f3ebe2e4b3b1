#pragma once
#include "engine/scene/Event.h"

namespace brisvane {

// Follows real-time updates of the remote values while tracking.
class IRemoteConfigUpdateListener {
 public:
  virtual ~IRemoteConfigUpdateListener() = default;
  engine::Event<> Updated;
  virtual void StartTracking() = 0;
  virtual void StopTracking() = 0;
};

}  // namespace brisvane

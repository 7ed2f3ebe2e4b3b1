#pragma once
#include "engine/scene/Event.h"

namespace brisvane {

// The application's pause and focus, as the platform reports them.
class IAppEventsDispatcher {
 public:
  virtual ~IAppEventsDispatcher() = default;
  engine::Event<bool> OnApplicationPause;  // true: moved to the background
  engine::Event<bool> OnApplicationFocus;
  engine::Event<> OnDispatcherDestroyed;
  virtual bool IsPaused() const = 0;
  virtual bool IsFocused() const = 0;
};

}  // namespace brisvane

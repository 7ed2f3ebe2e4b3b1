#pragma once
// The application's time in the foreground. Durations are taken on the engine's monotonic clock,
// never the wall clock, so a clock change on the device cannot make them negative.
#include <memory>

#include "engine/scene/Event.h"

namespace brisvane {

class IAppEventsDispatcher;

class AppState {
 public:
  static engine::Event<>& OnForeground();
  static engine::Event<>& OnBackground();

  // Follows the dispatcher's pause signal until the dispatcher is destroyed.
  static void Start(IAppEventsDispatcher& dispatcher);
  static void Stop();
  // Real seconds since start-up less the seconds spent in the background.
  static double RealtimeSinceStartupWithoutBackground();
  static double BackgroundSeconds();

  // The signals themselves (the dispatcher calls these; a foreground without a background
  // noted adds nothing).
  static void NotifyBackground();
  static void NotifyForeground();
  static void Reset();
};

}  // namespace brisvane

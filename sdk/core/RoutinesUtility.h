#pragma once
// Waits shared by the SDK's routines. Real time is the engine clock's (monotonic; virtual in tests).
#include <functional>

#include "engine/time/Routine.h"

namespace brisvane {

class RoutinesUtility {
 public:
  // Seconds of the running engine's clock; 0 without an engine.
  static double RealtimeNow();

  // Calls `action` after `delaySeconds` of scaled time.
  static engine::Routine CallMethodWithDelay(float delaySeconds, std::function<void()> action);
  static engine::Routine WaitWhile(std::function<bool()> condition);
  // One frame.
  static engine::Routine Skip();
  // Until `seconds` of real time have passed in frames where the application was neither paused
  // nor out of focus (read from the root's IAppEventsDispatcher; all frames count without one).
  static engine::Routine WaitWithoutBackgroundTime(float seconds);
  // Until `done()` or `timeoutSeconds` of real time; `*timedOut` tells which. A time-out of 0 or
  // less waits without a limit.
  static engine::Routine WaitUntilOrTimeout(std::function<bool()> done, float timeoutSeconds, bool* timedOut);
};

}  // namespace brisvane

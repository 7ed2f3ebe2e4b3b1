#pragma once
// The game-wide host of delayed calls. Its routines belong to the host, not to the caller: they go
// on when the caller is deactivated or destroyed (bind the callback to its owner, or capture
// Refs), and they all end, without their callbacks, when the host is destroyed (every game scene
// reload) or on StopAll.
#include <functional>

#include "core/base/CustomDelegate.h"
#include "core/base/Singleton.h"
#include "engine/time/Routine.h"

namespace quiver {

class UtilityRoutines : public Singleton<UtilityRoutines> {
 public:
  // After `delay` scaled seconds (time scale 0 holds it). A delay within float epsilon of zero
  // runs the callback inside the call and returns an empty handle. A negative delay is not
  // clamped: the callback runs on a later frame, never inside the call.
  engine::RoutineHandle DelayedCall(float delay, CustomDelegate customDelegate);
  // The same in unscaled real seconds.
  engine::RoutineHandle DelayedCallRealtime(float delay, CustomDelegate customDelegate);
  // Polls `untilCondition` once per frame; runs the callback once when it answers true.
  engine::RoutineHandle WaitUntil(std::function<bool()> untilCondition, CustomDelegate customDelegate);
  // Stops every routine on the host, whoever started it.
  void StopAll();

 private:
  engine::RoutineHandle StartDelayed(bool realtime, float delay, CustomDelegate customDelegate);
};

}  // namespace quiver

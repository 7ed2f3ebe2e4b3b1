/*
 * Runs callbacks after a delay or once a condition holds, as coroutines on this host. Both delay
 * methods go through StartDelayed, which either calls back at once or starts a routine, while
 * WaitUntil starts its own. The returned handle is empty when nothing was left to wait for.
 */
#include "core/base/UtilityRoutines.h"

#include <cmath>
#include <utility>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

using namespace engine;

namespace quiver {

namespace {

// Parameters are taken by value: they live in the coroutine frame, not in the caller.
Routine DelayedCallRoutine(bool realtime, float delay, CustomDelegate customDelegate) {
  if (realtime)
    co_await WaitForSecondsRealtime{delay};
  else
    co_await WaitForSeconds{delay};
  // An empty delegate still waits out its delay and then calls nothing.
  if (customDelegate) customDelegate();
}

Routine WaitUntilRoutine(std::function<bool()> untilCondition, CustomDelegate customDelegate) {
  co_await engine::WaitUntil{std::move(untilCondition)};
  if (customDelegate) customDelegate();
}

}  // namespace

RoutineHandle UtilityRoutines::StartDelayed(bool realtime, float delay, CustomDelegate customDelegate) {
  // The absolute value keeps negative delays out of this shortcut: -1 starts a routine, while 0
  // runs the callback before the caller receives its handle.
  if (std::fabs(delay) <= Mathf::Epsilon) {
    if (customDelegate) customDelegate();
    return {};
  }
  return StartRoutine(DelayedCallRoutine(realtime, delay, std::move(customDelegate)),
                      realtime ? "DelayedCallRealtime" : "DelayedCall");
}

RoutineHandle UtilityRoutines::DelayedCall(float delay, CustomDelegate customDelegate) {
  return StartDelayed(false, delay, std::move(customDelegate));
}

RoutineHandle UtilityRoutines::DelayedCallRealtime(float delay, CustomDelegate customDelegate) {
  return StartDelayed(true, delay, std::move(customDelegate));
}

RoutineHandle UtilityRoutines::WaitUntil(std::function<bool()> untilCondition, CustomDelegate customDelegate) {
  if (!untilCondition) {
    // Nothing could ever end the wait; refuse it rather than poll an empty function.
    Log::Warning("UtilityRoutines.WaitUntil: no condition given; nothing started");
    return {};
  }
  // Both callables are moved into the coroutine's parameters, so they outlive this call.
  return StartRoutine(WaitUntilRoutine(std::move(untilCondition), std::move(customDelegate)), "WaitUntil");
}

void UtilityRoutines::StopAll() { StopAllRoutines(); }

}  // namespace quiver

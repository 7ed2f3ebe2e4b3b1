/*
 * Starts and stops routines on this component under fixed labels; a delayed call is wrapped in a
 * routine first, so its handle can cancel it through Stop before the delay ends.
 */
#include "sdk/core/RoutineRunner.h"

#include "sdk/core/RoutinesUtility.h"

namespace brisvane {

engine::RoutineHandle RoutineRunner::Run(engine::Routine routine) { return StartRoutine(std::move(routine), "Brisvane"); }

engine::RoutineHandle RoutineRunner::Run(float delaySeconds, std::function<void()> action) {
  return StartRoutine(RoutinesUtility::CallMethodWithDelay(delaySeconds, std::move(action)), "Brisvane delayed call");
}

void RoutineRunner::Stop(engine::RoutineHandle handle) { StopRoutine(handle); }

}  // namespace brisvane

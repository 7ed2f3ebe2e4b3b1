#pragma once
// Runs routines on the SDK root object, which lives for the whole run.
#include <functional>

#include "engine/time/Routine.h"

namespace brisvane {

class IRoutineRunner {
 public:
  virtual ~IRoutineRunner() = default;
  virtual engine::RoutineHandle Run(engine::Routine routine) = 0;
  // Calls `action` after `delaySeconds` of scaled time.
  virtual engine::RoutineHandle Run(float delaySeconds, std::function<void()> action) = 0;
  virtual void Stop(engine::RoutineHandle handle) = 0;
};

}  // namespace brisvane

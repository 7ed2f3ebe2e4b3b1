#pragma once
// Delayed steps of the enemies run on the shared delayed-call host, so they finish even after the
// enemy's object was hidden; a step is dropped once its owner is destroyed.
#include <functional>
#include <utility>

#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace quiver {

// Without a host in the scene the step runs at once (logged), rather than never.
inline engine::RoutineHandle EnemyDelayedCall(const engine::Object* owner, float delay, std::function<void()> fn) {
  if (UtilityRoutines* host = UtilityRoutines::I()) return host->DelayedCall(delay, CustomDelegate(owner, std::move(fn)));
  engine::Log::Warning("UtilityRoutines missing from the scene; a delayed enemy step runs at once");
  CustomDelegate(owner, std::move(fn)).Invoke();
  return {};
}

}  // namespace quiver

#pragma once
#include "engine/scene/Behaviour.h"
#include "sdk/core/IRoutineRunner.h"

namespace brisvane {

// A component of the SDK root object.
class RoutineRunner final : public engine::Behaviour, public IRoutineRunner {
 public:
  engine::RoutineHandle Run(engine::Routine routine) override;
  engine::RoutineHandle Run(float delaySeconds, std::function<void()> action) override;
  void Stop(engine::RoutineHandle handle) override;
};

}  // namespace brisvane

#pragma once
// A named list of triggers on one spline computer, switched on and off together.
#include <string>
#include <vector>

#include "engine/spline/SplineTrigger.h"

namespace engine {

struct TriggerGroup {
  std::string name;
  bool enabled = true;
  std::vector<SplineTrigger> triggers;

  SplineTrigger& AddTrigger(double position, SplineTrigger::Type type, std::string triggerName = {}) {
    triggers.emplace_back(position, type, std::move(triggerName));
    return triggers.back();
  }
  void ResetTriggers() {
    for (SplineTrigger& t : triggers) t.Reset();
  }
};

}  // namespace engine

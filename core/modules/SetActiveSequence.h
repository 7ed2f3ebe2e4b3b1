#pragma once
// Switches objects off when its object becomes active and on (or off) again on a schedule; off
// again when its object becomes inactive (already scheduled steps still run).
#include <vector>

#include "core/modules/ActivateSequenceUnit.h"
#include "engine/scene/Behaviour.h"

namespace quiver {

class SetActiveSequence : public engine::Behaviour {
 public:
  std::vector<ActivateSequenceUnit> activateSequenceUnits;
  bool useUnscaledTime = false;

 protected:
  void OnEnable() override {
    for (auto& unit : activateSequenceUnits) {
      unit.DeactivateAll();
      unit.DelayedActivate(useUnscaledTime);
    }
  }
  void OnDisable() override {
    for (auto& unit : activateSequenceUnits) unit.DeactivateAll();
  }
};

}  // namespace quiver

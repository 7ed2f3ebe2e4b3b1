#pragma once
// Fires module groups on a schedule each time its object becomes active.
#include <vector>

#include "core/modules/EffectModuleSequenceUnit.h"
#include "engine/scene/Behaviour.h"

namespace quiver {

class SequenceEffectModule : public engine::Behaviour {
 public:
  std::vector<EffectModuleSequenceUnit> sequenceModuleUnits;
  bool useUnscaledTime = false;

 protected:
  void OnEnable() override {
    for (auto& unit : sequenceModuleUnits) unit.DelayedActivate(useUnscaledTime);
  }
};

}  // namespace quiver

/*
 * Activates its tween groups in list order, each group playing one template on its own
 * instructions.
 */
#pragma once
#include <vector>

#include "core/modules/EffectModule.h"
#include "core/modules/ModuleTweenGroup.h"

namespace quiver {

class EffectModuleTweenCreator : public EffectModule {
 public:
  std::vector<ModuleTweenGroup> tweenGroups;
  void ActivateModule() override {
    for (const auto& group : tweenGroups) group.Activate();
  }
};

}  // namespace quiver

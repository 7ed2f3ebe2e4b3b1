/*
 * An effect module set up with a list of preset types, empty by default.
 */
#pragma once
#include <vector>

#include "core/modules/EffectModule.h"
#include "core/modules/EffectPresetType.h"

namespace quiver {

class EffectModuleCustomEffectCaller : public EffectModule {
 public:
  std::vector<EffectPresetType> effectTypes;
  void ActivateModule() override;
};

}  // namespace quiver

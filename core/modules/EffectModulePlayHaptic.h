/*
 * Carries one haptic type and hands it to the haptic manager on each activation.
 */
#pragma once
#include "clients/haptics/HapticTypes.h"
#include "core/modules/EffectModule.h"

namespace quiver {

class EffectModulePlayHaptic : public EffectModule {
 public:
  clients::HapticTypes hapticType = clients::HapticTypes::Selection;
  void ActivateModule() override;
};

}  // namespace quiver

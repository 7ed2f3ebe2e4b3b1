#pragma once
// Plays named effect presets.
#include <map>
#include <vector>

#include "core/base/Singleton.h"
#include "core/modules/EffectPreset.h"

namespace quiver {

class CustomEffectsController : public Singleton<CustomEffectsController> {
 public:
  std::vector<EffectPreset> effectPresets;
  // Built when first active: the index in effectPresets of each type's preset (a later preset of a
  // type replaces an earlier one).
  std::map<EffectPresetType, size_t> effectPresetTypeToPreset;

  // Activates the preset's effects (oneTime false); a type without a preset does nothing.
  void UseCustomEffect(EffectPresetType type);

 protected:
  void Awake() override;
};

}  // namespace quiver

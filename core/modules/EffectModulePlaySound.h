/*
 * Plays its sound presets in list order through the overload without a position, so playIn3DSpace
 * is not consulted.
 */
#pragma once
#include <vector>

#include "core/modules/EffectModule.h"
#include "core/modules/PlaySoundModulePreset.h"

namespace quiver {

class EffectModulePlaySound : public EffectModule {
 public:
  std::vector<PlaySoundModulePreset> soundPresets;
  void ActivateModule() override {
    for (const auto& preset : soundPresets) preset.Play();
  }
};

}  // namespace quiver

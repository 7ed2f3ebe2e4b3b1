/*
 * Pairs a preset type with its effects; with the optional empty, using the type does nothing.
 */
#pragma once
#include <optional>

#include "core/modules/EffectModulesContainer.h"
#include "core/modules/EffectPresetType.h"

namespace quiver {

struct EffectPreset {
  EffectPresetType presetType = EffectPresetType::Test;
  std::optional<EffectModulesContainer> effects = EffectModulesContainer{};
};

}  // namespace quiver

/*
 * Spawns its presets in list order on each activation; the returned objects are dropped, so this
 * module keeps no track of them.
 */
#pragma once
#include <vector>

#include "core/modules/EffectModule.h"
#include "core/modules/SpawnObjectModulePreset.h"

namespace quiver {

class EffectModuleSpawnObject : public EffectModule {
 public:
  std::vector<SpawnObjectModulePreset> objectsToSpawn;
  void ActivateModule() override {
    for (const auto& preset : objectsToSpawn) preset.Spawn();
  }
};

}  // namespace quiver

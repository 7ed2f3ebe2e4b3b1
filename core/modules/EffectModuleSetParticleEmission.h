/*
 * Switches a particle system's emission on or off at activation and, if asked, first rewrites the
 * count of one burst.
 */
#pragma once
#include "core/modules/EffectModule.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EffectModuleSetParticleEmission : public EffectModule {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  bool setEmissionActive = false;
  bool setParticleEmissionCount = false;
  int particleEmissionBurstIndex = 0;
  int particleEmissionBurstCount = 1;

  void ActivateModule() override;
};

}  // namespace quiver

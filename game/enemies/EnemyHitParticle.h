#pragma once
// Tint of a pooled hit effect.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EnemyHitParticle : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> ps;

  // The hue of `color` with the shared hit-particle saturation and value, as the constant start
  // colour of every system.
  void SetColor(engine::Color color);
};

}  // namespace quiver

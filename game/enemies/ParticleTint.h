#pragma once
// Shared by the hit and vanish tints: the hue of a colour with a given saturation and value as the
// constant start colour of some particle systems.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

namespace quiver {

inline void ParticleTint(std::vector<engine::Ref<engine::ParticleSystem>>& systems, engine::Color color, float s,
                         float v) {
  float h = 0.f, oldS = 0.f, oldV = 0.f;
  engine::Color::RGBToHSV(color, h, oldS, oldV);
  const engine::Color tinted = engine::Color::HSVToRGB(h, s, v);
  for (auto& p : systems)
    if (p) p->main().startColor = tinted;
}

}  // namespace quiver

#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EnemyBossLimb;

// One entry of the limb boss's map: the renderers of a muscle's body part, the material slots that
// turn grey, and the muscle's limb.
struct MuscleIndexToRenderers {
  int32_t mIndex = 0;
  std::vector<engine::Ref<engine::Renderer>> rends;
  std::vector<int32_t> indices{0};
  engine::Ref<EnemyBossLimb> limb;
};

}  // namespace quiver

#pragma once
#include <cstdint>

#include "engine/scene/Ref.h"

namespace quiver {

class EnemyLimbTest;

// How a limb test's hit passes on to a related limb.
struct EnemyLimbEffectProps {
  enum class RelationLevel : int32_t { Same = 0, Up = 1, Down = 2 };
  RelationLevel relation = RelationLevel::Same;
  engine::Ref<EnemyLimbTest> limb;
  float pinWeightEffect = 1.f;
  float muscleWeightEffect = 1.f;
  float forceEffect = 1.f;
};

}  // namespace quiver

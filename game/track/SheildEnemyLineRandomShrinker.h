#pragma once
// Gives one randomly chosen level-end crowd its colour gradient, sizes and counts, before the
// crowd generates its enemies.
#include <vector>

#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/common/IntPair.h"
#include "game/enemies/EnemyGroupLevelEnd.h"

namespace quiver {

class SheildEnemyLineRandomShrinker : public engine::Behaviour {
 public:
  std::vector<engine::Ref<EnemyGroupLevelEnd>> enemyGroups;
  engine::Gradient colorSpectrum;
  engine::Vector2 scaleMlpSpectrum{1.f, 1.f};
  engine::Vector2 minScaleInterval{0.6f, 0.6f};
  IntPair countInterval{1, 1};

 protected:
  void Awake() override;
};

}  // namespace quiver

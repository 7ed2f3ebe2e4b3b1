#pragma once
// One enemy template by kind.
#include <string>

#include "game/enemies/EnemyType.h"

namespace quiver {

struct EnemyTypeContainer {
  EnemyType enemyType = EnemyType::Normal;
  std::string enemyTemplate;  // engine template name
};

}  // namespace quiver

#pragma once
// What the run and the state machine see of the enemy tuning: the switch that holds the level-end
// enemies. The tuning itself (EnemyController, game/enemies) derives from it; the enemies sit above
// the run, so the run reaches the one switch here.
#include "core/base/Singleton.h"

namespace quiver {

class EnemyTuning : public Singleton<EnemyTuning> {
 public:
  // While false the level-end groups do not start following the player, and clearing the middle
  // wave does not set the player running again.
  bool canFreakingMove = true;
};

}  // namespace quiver

#pragma once
// The player's contact rules. Only the list of enemies walking at the player is here so far; the
// contact rules themselves come with the run.
#include <vector>

#include "core/base/Singleton.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EnemyBase;

class PlayerHealthController : public Singleton<PlayerHealthController> {
 public:
  // Every enemy that is not a run enemy, registered when it starts, removed when it dies.
  std::vector<engine::Ref<EnemyBase>> killers;

  // Appends the enemy (a null one is ignored).
  void AddKiller(EnemyBase* t);
  // Removes the enemy if present.
  void RemoveKiller(EnemyBase* t);
};

}  // namespace quiver

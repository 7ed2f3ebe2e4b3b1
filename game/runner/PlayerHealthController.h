#pragma once
// The player's contact rules. Only the list of enemies walking at the player is here so far; the
// contact rules themselves come with the run.
#include <vector>

#include "core/base/Singleton.h"
#include "engine/scene/Ref.h"

namespace quiver {

class PlayerHealthController : public Singleton<PlayerHealthController> {
 public:
  // Every enemy that is not a run enemy, registered when it starts, removed when it dies. Held as
  // behaviours: the enemies (game/enemies) sit above the run.
  std::vector<engine::Ref<engine::Behaviour>> killers;

  // Appends the enemy (a null one is ignored).
  void AddKiller(engine::Behaviour* t);
  // Removes the enemy if present.
  void RemoveKiller(engine::Behaviour* t);
};

}  // namespace quiver

/*
 * Collects the non-null groups at start, removes each as its death event arrives, and sets the
 * player hopping at targetSpeed once none are left. The conditions for running on are tested
 * inside that event handler, after the list has been updated.
 */
#include "game/runner/LevelEndMiddleGroup.h"

#include <algorithm>

#include "game/common/EnemyTuning.h"
#include "game/runner/FPSTutorialController.h"
#include "game/runner/PlayerMovementController.h"

using namespace engine;

namespace quiver {

void LevelEndMiddleGroup::Start() {
  aliveGroups.clear();
  for (const Ref<IEnemyGroup>& g : groups) {
    if (!g) continue;
    aliveGroups.push_back(g);
    g->AllDeadEvent().Add(this, [this](IEnemyGroup* dead) { OnAllDead(dead); });
  }
}

void LevelEndMiddleGroup::OnAllDead(IEnemyGroup* group) {
  // The event passes a raw pointer, so the Ref entries are matched by address; a group not in the
  // list is ignored.
  auto it = std::find_if(aliveGroups.begin(), aliveGroups.end(),
                         [group](const Ref<IEnemyGroup>& g) { return g.get() == group; });
  if (it == aliveGroups.end()) return;
  aliveGroups.erase(it);
  // Groups that vanished without dying do not hold the wave.
  aliveGroups.erase(std::remove_if(aliveGroups.begin(), aliveGroups.end(), [](const Ref<IEnemyGroup>& g) { return !g; }),
                    aliveGroups.end());
  if (!aliveGroups.empty() || ranOn_) return;
  // Not while the shooting tutorial waits for its touch or the enemies are held.
  IEnemyGroup* first = groups.empty() ? nullptr : groups.front().get();
  // Asks the first entry of groups, not of aliveGroups, which is empty by now. If that first group
  // is gone, the player does not run on.
  if (!first || !first->StartsFollowingAfter()) return;
  if (FPSTutorialController* tutorial = FPSTutorialController::I(); tutorial && tutorial->isWaiting) return;
  if (EnemyTuning* enemies = EnemyTuning::I(); enemies && !enemies->canFreakingMove) return;
  // Set only after the conditions above have passed, so a blocked attempt does not count as the
  // run.
  ranOn_ = true;
  if (PlayerMovementController* player = PlayerMovementController::I()) {
    player->targetSpeed = targetSpeed;
    player->StartHopping();
  }
}

}  // namespace quiver

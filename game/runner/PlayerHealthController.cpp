/*
 * Turns trigger contacts and enemy distance into level results. A contact is judged as a
 * projectile first and then as a run enemy, while the fixed step compares the registered killers
 * with a line ahead of the look target during the FPS state. Both paths report through GameStates.
 */
#include "game/runner/PlayerHealthController.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/common/GameStates.h"
#include "game/common/IEnemyGroup.h"
#include "game/common/IEnemyProjectile.h"
#include "game/common/IRunEnemy.h"
#include "game/common/PlayerRig.h"
#include "game/levels/LevelManager.h"

using namespace engine;

namespace quiver {

namespace {

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
}

bool IsBossLevel() {
  LevelManager* levels = LevelManager::I();
  return levels && levels->isBossLevel;
}

}  // namespace

void PlayerHealthController::AddKiller(Behaviour* t) {
  if (t && !Contains(killers, t)) killers.emplace_back(t);
}

void PlayerHealthController::RemoveKiller(Behaviour* t) {
  // Entries whose behaviour is gone are swept out in the same pass.
  std::erase_if(killers, [t](const Ref<Behaviour>& k) { return !k || k.get() == t; });
}

void PlayerHealthController::FPS() {
  if (getKilledCol) getKilledCol->SetRadius(fpsColRadius);
}

void PlayerHealthController::TriggerEnter(Collider* other) {
  if (!other || Contains(usedColliders, other)) return;
  // Recorded before any rule runs, so a collider that is ignored now, for example because its
  // enemy is dead, stays ignored on later entries.
  usedColliders.emplace_back(other);
  GameObject* object = other->gameObject();
  GameStates* states = GameStates::I();

  if (object->GetComponentInParent<IEnemyProjectile>() && !projectileInvincible) {
    projectileInvincible = true;
    if (states) states->Lose(false);
    Ref<PlayerHealthController> self(this);
    auto clear = [self] {
      if (self) self->projectileInvincible = false;
    };
    // Without a host for the delayed call the flag is cleared at once, as nothing else in this
    // class resets it.
    if (UtilityRoutines* host = UtilityRoutines::I())
      host->DelayedCall(invincibleDuration, clear);
    else
      clear();
  }

  IRunEnemy* enemy = object->GetComponentInParent<IRunEnemy>();
  auto* body = dynamic_cast<Behaviour*>(enemy);
  if (!enemy || !body || !enemy->IsRunEnemy() || enemy->IsEnemyDead() || Contains(bumpedEnemies, body)) return;
  bumpedEnemies.emplace_back(body);
  // The enemy is already listed by now, so a bump after Win or Lose uses up its one judgement.
  if (!states || states->CurrentState == GameState::Win || states->CurrentState == GameState::Lose) return;
  if (enemy->IsDeadlyEnemy()) {
    states->Lose(true);
    return;
  }
  if (enemy->IsBossEnemy()) return;
  if (states->CurrentState == GameState::FPS) {
    states->SmallWin(!IsBossLevel(), true);
    return;
  }
  IEnemyGroup* group = enemy->GetEnemyGroup();
  if (states->isHardFailPushBack) {
    if (group && group->PushesGroupBack() && enemy->PushesGroupBack())
      group->PushBackGroup();
    else
      enemy->PushBackFromPlayer();
  }
  if (group && group->IsClimaxGroup()) return;  // the climax crowd never loses
  states->Lose(false);
}

void PlayerHealthController::FixedUpdate() {
  if (!GameStates::Is(GameState::FPS)) return;
  PlayerRig* rig = PlayerRig::I();
  if (!rig || !rig->lookTarget) return;
  // With the look target at z 10 and killZDifference 1 the line is at 11: a killer at 11 counts,
  // one at 11.5 does not.
  const float line = rig->lookTarget->position().z + killZDifference;
  // Vanished enemies drop out here rather than being read every step.
  std::erase_if(killers, [](const Ref<Behaviour>& k) { return !k; });
  for (const Ref<Behaviour>& k : killers) {
    auto* enemy = dynamic_cast<IRunEnemy*>(k.get());
    if (!enemy || enemy->BodyPosition().z > line) continue;
    // A real win on every level, boss levels included.
    if (GameStates* states = GameStates::I()) states->SmallWin(true, true);
    // One step reports one win at most, however many killers have crossed.
    break;
  }
}

}  // namespace quiver

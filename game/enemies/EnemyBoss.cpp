/*
 * Start hooks the walk input's stop to the kill animation, and the puppet's loss and recovery of
 * balance to isOnFoot and the walk input. References are tested before use, so a boss lacking one
 * skips that reaction.
 */
#include "game/enemies/EnemyBoss.h"

#include "core/pools/ObjectPooler.h"
#include "engine/scene/Transform.h"
#include "game/enemies/BossWalkInput.h"
#include "game/runner/PlayerShooter.h"

using namespace engine;

namespace quiver {

void EnemyBoss::Start() {
  if (subscribed_) return;
  subscribed_ = true;
  const Ref<EnemyBoss> self(this);
  if (walkInput) walkInput->onStopped.Add(this, [self] {
      if (self) self->PlayKillTargetAnim();
    });
  if (balancePuppet) {
    balancePuppet->onLoseBalance.Add(this, [self] {
      if (self) self->OnCharFall();
    });
    balancePuppet->onRegainBalance.Add(this, [self] {
      if (self) self->OnCharRegainBalance();
    });
  }
}

void EnemyBoss::StartWalking() {
  isWalking = true;
  if (enemyPuppet) enemyPuppet->SetMode(PuppetMode::Kinematic);
  if (walkInput)
    if (PlayerShooter* shooter = PlayerShooter::I()) walkInput->moveTarget = Ref<Transform>(shooter->transform());
}

void EnemyBoss::CrossFade(const std::string& state, float seconds) {
  if (enemyPuppet && enemyPuppet->targetAnimator) enemyPuppet->targetAnimator->CrossFadeInFixedTime(state, seconds);
}

void EnemyBoss::PlayKillTargetAnim() { CrossFade(killPlayerAnimState, 0.3f); }

void EnemyBoss::OnPlayerKilled() {
  isPlayerKilled = true;
  if (walkInput) walkInput->StopAttacking();
  // A boss off balance gets no win animation here; isPlayerKilled stays set, and
  // OnCharRegainBalance starts the animation once the puppet has recovered.
  if (balancePuppet && balancePuppet->state() == PuppetBalance::State::Puppet) CrossFade(winAnimState, 0.1f);
}

void EnemyBoss::OnCharFall() {
  isOnFoot = false;
  if (walkInput) walkInput->ResetDelayed();
}

void EnemyBoss::OnCharRegainBalance() {
  isOnFoot = true;
  if (walkInput) walkInput->ResetDelayed();
  if (isPlayerKilled) CrossFade(winAnimState, 0.1f);
}

void EnemyBoss::Die() {
  if (isDead) return;
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::BossDie, transform()->position(), Quaternion::identity());
  // Set before onDie is raised, so a handler that calls Die again returns at the top and the event
  // is not raised twice.
  isDead = true;
  onDie.Invoke(this);
}

}  // namespace quiver

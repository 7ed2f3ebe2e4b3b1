/*
 * Walks, stuns, pushes back and kills one enemy body. FixedUpdate is where walking speed reaches
 * the rigidbody: it multiplies a set of factors each physics step, while the coroutines steer by
 * changing them, PushBackCommon through speedMlp and GG by clearing isStopping. The flag
 * isPushedBack lets a push move the body even during a hit stop. GetHit can start both effects,
 * and Die freezes the main body and moves the limbs to the dead layer.
 */
#include "game/enemies/EnemyClassic.h"

#include "core/pools/ObjectPooler.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/enemies/BossKickAnimationBehaviour.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDelayedCall.h"
#include "game/enemies/EnemyGroup.h"
#include "game/common/GameStates.h"
#include "game/common/GameVariablesController.h"
#include "game/ads/InGameRewardedPowerupManager.h"
#include "game/levels/LevelManager.h"
#include "game/runner/PlayerMovementController.h"

using namespace engine;

namespace quiver {

namespace {

constexpr int32_t kDefaultBossHealthAfterCompleteAll = 2000;  // GameVariablesController default

// The player's push-back tuning, which the enemies share; the player's defaults without one.
struct PushBackTuning {
  AnimationCurve toStopCurve;
  float toStopDuration = 0.5f;
  float stopDelay = 0.5f;
  AnimationCurve toSpeedCurve;
  float toSpeedDuration = 0.5f;
};

PushBackTuning ReadPushBackTuning() {
  PushBackTuning t;
  if (PlayerMovementController* p = PlayerMovementController::I()) {
    t.toStopCurve = p->pushBackToStopCurve;
    t.toStopDuration = p->pushBackToStopDuration;
    t.stopDelay = p->stopToBeforeSpeedDelay;
    t.toSpeedCurve = p->stopToBeforeSpeedCurve;
    t.toSpeedDuration = p->stopToBeforeSpeedDuration;
  } else {
    Log::Warning("PlayerMovementController missing; enemy push-backs use the default timings");
  }
  return t;
}

}  // namespace

void EnemyClassic::PostCreate() {
  if (!isBoss) return;
  bossInstance = Ref<EnemyClassic>(this);
  // The count is replaced 0.1 s after creation, so it overrides one set in the meantime; if the
  // boss is destroyed first, the step is dropped.
  EnemyDelayedCall(this, 0.1f, [this] {
    LevelManager* levels = LevelManager::I();
    if (!levels || !levels->isBossesCompleted) return;
    GameVariablesController* vars = GameVariablesController::I();
    SetCount(vars ? vars->BossHealthAfterCompleteAll : kDefaultBossHealthAfterCompleteAll);
  });
}

void EnemyClassic::SetRagdoll(bool to) {
  if (enemyCol) enemyCol->SetEnabled(!to);
  if (enemyRb) enemyRb->SetIsKinematic(to);
  // A body that plays "Death" leaves early, so its limbs are not handed over to physics here.
  if (to && destroyInsteadOfRagdoll) {
    CrossFadeNormalized("Death", 0.2f);
    if (isBoss)
      if (GameObject* fx = ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::BossDie,
                                                       transform()->position() + Vector3::up() * 3.f,
                                                       Quaternion::identity()))
        fx->transform()->SetLocalScale(fx->transform()->localScale() * 2.f);
    return;
  }
  for (auto& rb : ragdollRbs) {
    if (!rb) continue;
    rb->SetIsKinematic(!to);
    rb->SetUseGravity(to);
  }
}

void EnemyClassic::FixedUpdate() {
  PlayerMovementController* player = PlayerMovementController::I();
  const Vector3 playerPos = player ? player->GetPosition() : Vector3::zero();
  if (CurrentState() == State::Walking) {
    GameStates* states = GameStates::I();
    if (states && (states->CurrentState == GameStates::State::Lose ||
                   states->CurrentState == GameStates::State::Win))
      PlayerDead();
  }
  // The state is read again because PlayerDead may just have ended Walking; the same step then
  // brakes the body below instead of driving it.
  if (CurrentState() == State::Walking && enemyRb) {
    const auto& tuning = EnemyController::Settings();
    const Vector3 b = enemyRb->position();
    const float dz = playerPos.z - b.z;
    if (walkToPlayerActive) {
      if (walkingTowardsPlayer && player) {
        const Vector3 f = player->GetForward();
        const float o = tuning.followPlayerZOffset;
        // Aims at a point ahead of the player, ignoring height. Enemy at x 0, z 10, player at x 2,
        // z 0 facing +z, offset 3: (2, 0, -10 + 3) = (2, 0, -7), normalised to about (0.27, 0,
        // -0.96).
        walkForward = Vector3(playerPos.x - b.x + o * f.x, 0.f, dz + o * f.z).normalized();
      } else if (!walkingTowardsPlayer) {
        const float reach = overrideWalkToPlayerDistance ? walkToPlayerDistance : tuning.walkToPlayerDistance;
        if (reach >= ZDistanceToPlayer(b)) walkingTowardsPlayer = true;
      }
    }
    const float dt = Time::fixedDeltaTime();
    // A zero direction gives nothing to look along, so the facing is kept. With a 0.02 s step the
    // blend factor is 0.48, about half the remaining turn per step.
    if (walkForward.sqrMagnitude() > 0.f)
      enemyRb->SetRotation(Quaternion::Slerp(enemyRb->rotation(), Quaternion::LookRotation(walkForward, Vector3::up()),
                                             24.f * dt));
    float m = 1.f;
    // A stop or stun zeroes the speed, except during a push-back; GetHit can start both at once,
    // and without the exception the knock-back would not move the body.
    if (isStopping || lightningStunned) m = isPushedBack ? 1.f : 0.f;
    const Vector3 forward = enemyRb->rotation() * Vector3::forward();
    // Replaces the whole velocity, so gravity cannot build up while walking. A negative speedMlp
    // slides the body backwards while it keeps its facing.
    enemyRb->SetVelocity(forward * (speedMlp * m * currentSpeed * iceSpeedMultiplier));
  } else if (enemyRb && !enemyRb->isKinematic()) {
    enemyRb->SetAngularVelocity(Vector3::zero());
    enemyRb->SetVelocity(Vector3::zero());
  }
  if (isScaleDownEnemy && CurrentState() != State::Dead && player) {
    const float dz = playerPos.z - BodyPosition().z;
    if (dz > 0.f && (isStoppingOnPassPlayerZ || dz > 15.f)) {
      // The state changes at once, so later steps skip this block and do not schedule Die again.
      SetState(State::Dead);
      EnemyDelayedCall(this, dieDelay, [this] { Die(); });
    }
  }
}

void EnemyClassic::GetHit() {
  EnemyBase::GetHit();
  if (CurrentState() == State::Dead || !group || !group->getHitStop) return;
  CrossFadeSeconds(GetHitStateName(), 0.1f);
  if (pushBackOnArrowStick) PushBack(true, Vector3::forward());
  // Ending the older stop gives the new hit its full time: with 1 s, hits at 0 s and 0.6 s hold
  // the enemy until 1.6 s, where the first routine would have freed it at 1 s.
  StopRoutine(stopRoutine_);
  isStopping = true;
  stopRoutine_ = StartRoutine(GG(EnemyController::Settings().getHitStopDuration), "EnemyStop");
}

Routine EnemyClassic::GG(float duration) {
  co_await WaitForSeconds{duration};
  // The enemy may have died during the wait; leaving here keeps the idle or walk pose from
  // replacing its death.
  if (CurrentState() == State::Dead) co_return;
  isStopping = false;
  const auto& tuning = EnemyController::Settings();
  CrossFadeSeconds(CurrentState() == State::Idle ? tuning.idleStateName : tuning.walkStateName, 0.1f);
  Log::Debug("Pass to idle");
}

Routine EnemyClassic::PushBackCommon(bool didArrow, float startFactor, bool showFailTrigger) {
  const PushBackTuning pb = ReadPushBackTuning();
  const auto& tuning = EnemyController::Settings();
  isPushedBack = true;
  float t = 0.f;
  CrossFadeSeconds(GetHitStateName(), 0.1f);
  // With the default multiplier 3 and the boss factor 4, k is 12: a curve value of 0 gives
  // speedMlp -12, 0.25 gives -9 and 1 gives 0. A zero duration skips the loop, so nothing is
  // divided by zero.
  const float k = (didArrow ? knockBackMultiplierArrow : knockBackMultiplierPlayer) * startFactor;
  while (t < pb.toStopDuration) {
    speedMlp = -k * (1.f - Mathf::Clamp01(pb.toStopCurve.Evaluate(t / pb.toStopDuration)));
    co_await WaitForEndOfFrame{};
    t += Time::deltaTime();
  }
  // Set outright, since the last sampled frame falls short of the curve's end.
  speedMlp = 0.f;
  if (showFailTrigger && bossFailTrigger) bossFailTrigger->SetActive(true);
  co_await WaitForSeconds{pb.stopDelay};
  CrossFadeSeconds(CurrentState() == State::Idle ? tuning.idleStateName : tuning.walkStateName, 0.1f);
  for (t = 0.f; t < pb.toSpeedDuration; t += Time::deltaTime()) {
    speedMlp = Mathf::Clamp01(pb.toSpeedCurve.Evaluate(t / pb.toSpeedDuration));
    co_await WaitForEndOfFrame{};
  }
  speedMlp = 1.f;
  isPushedBack = false;
  if (dieOnPushBack) Die();
}

Routine EnemyClassic::PushBackRoutine(bool didArrow) { return PushBackCommon(didArrow, 1.f, false); }

Routine EnemyClassic::BossPushbackRoutine(bool didArrow) { return PushBackCommon(didArrow, 4.f, true); }

void EnemyClassic::BossPushbackDrive() {
  if (bossFailTrigger) bossFailTrigger->SetActive(false);
  StartRoutine(BossPushbackRoutine(false), "BossPushBack");
  if (BossKickAnimationBehaviour* kick = BossKickAnimationBehaviour::Instance.get()) kick->Kick();
}

void EnemyClassic::BossAttack() {
  if (countText) countText->gameObject()->SetActive(false);
  Log::Debug("Attacking");
  CrossFadeNormalized("Attack", 0.05f);
  // Tells PlayerDead to leave the attack animation running.
  bossAttacked = true;
}

void EnemyClassic::PlayerDead() {
  if (CurrentState() == State::Dead) return;
  currentSpeed = 0.f;
  SetState(State::PlayerDead);
  if (enemyRb) {
    if (!enemyRb->isKinematic()) {
      enemyRb->SetAngularVelocity(Vector3::zero());
      enemyRb->SetVelocity(Vector3::zero());
    }
    enemyRb->SetAngularDrag(10.f);
    enemyRb->SetDrag(10.f);
  }
  if (!bossAttacked) CrossFadeSeconds(EnemyController::Settings().playerDeadStateName, 0.1f);
}

void EnemyClassic::Die() {
  if (DeathStarted()) return;  // the second call would close the boss button and stop the body again
  EnemyBase::Die();
  if (enemyRb) {
    enemyRb->SetVelocity(Vector3::zero());
    enemyRb->SetIsKinematic(true);
  }
  const int deadLayer = EnemyController::Settings().deadEnemyLayer;
  for (auto& rb : ragdollRbs)
    if (rb) rb->gameObject()->SetLayer(deadLayer);
  if (isBoss)
    if (InGameRewardedPowerupManager* boosters = InGameRewardedPowerupManager::Instance.get())
      boosters->CloseActiveButton();
}

void EnemyClassic::InstantKill(Vector3 deathForce) {
  currentCount = 0;
  SetCountText();
  Die();
  // Thrown after Die, so the death handling cannot overwrite it. The force is used directly as a
  // velocity, so mass plays no part.
  if (!ragdollRbs.empty() && ragdollRbs.front()) ragdollRbs.front()->SetVelocity(deathForce);
}

}  // namespace quiver

/*
 * Turns hits, stuck arrows and death into changes of the puppet. PuppetHit takes the damage,
 * rescales a surviving enemy together with its muscle spring and calls Die once the count is used
 * up; Stick turns an arrow into a push-back of the whole enemy or a shove of one muscle. Death
 * must pass BeginDeath, then DieSteps stops the running routines, makes the puppet limp, reports
 * the death and starts the vanish. The puppet's mode is shared by these paths: waiting and
 * push-back make it kinematic, walking and dying make it active.
 */
#include "game/enemies/BasicEnemy.h"

#include "core/mechanics/BumpGeneric.h"
#include "core/mechanics/ScaleDown.h"
#include "engine/math/Mathf.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDelayedCall.h"
#include "game/enemies/EnemyDieParticle.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupLevelEnd.h"
#include "game/enemies/EnemyHitParticle.h"
#include "game/runner/PlayerHealthController.h"

using namespace engine;

namespace quiver {

void BasicEnemy::PostCreate() {
  // The spring the puppet starts with: every scale of the enemy scales it from here. Taken once,
  // so a hit outside a crowd does not zero it and a second SetStartEndScale does not compound it.
  if (ragdollPuppet && !springCaptured_) {
    defaultMuscleSpring = ragdollPuppet->muscleSpring;
    springCaptured_ = true;
  }
}

void BasicEnemy::Start() {
  EnemyBase::Start();
  if (kinematicWhileNotActive && ragdollPuppet) ragdollPuppet->SetMode(PuppetMode::Kinematic);
}

void BasicEnemy::StartWalking(Vector2 newSpeedRange, float newMaxDuration) {
  // A dead enemy must not get its puppet mode or its walk input back.
  if (CurrentState() == State::Dead) return;
  EnemyBase::StartWalking(newSpeedRange, newMaxDuration);
  if (kinematicWhileNotActive && ragdollPuppet) ragdollPuppet->SetMode(PuppetMode::Active);
  if (enemyAI) enemyAI->StartMoving();
}

void BasicEnemy::Init() {
  if (!ragdollPuppet) return;
  GameObject* go = ragdollPuppet->gameObject();
  // Off and on again, so the puppet's object goes through a fresh activation.
  go->SetActive(false);
  go->SetActive(true);
}

void BasicEnemy::SetRagdoll(bool to) {
  // The enemy's own collider and the limp puppet exclude each other: going limp switches the
  // collider off, coming back switches it on.
  if (enemyCol) enemyCol->SetEnabled(!to);
  if (ragdollPuppet) ragdollPuppet->SetState(to ? PuppetState::Dead : PuppetState::Alive);
}

void BasicEnemy::ScaleSpring(float s) {
  // Worked from the captured spring, not the current one, so repeated calls do not add up: with a
  // start spring of 100, scale 0.5 gives 25 and a later scale 1 gives 100 again.
  if (ragdollPuppet) ragdollPuppet->muscleSpring = s * s * defaultMuscleSpring;
}

void BasicEnemy::SetStartEndScale(float newStart, float newEnd) {
  // ScaleSpring below needs the captured spring, so it is taken here if PostCreate has not done it
  // yet.
  if (ragdollPuppet && !springCaptured_) {
    defaultMuscleSpring = ragdollPuppet->muscleSpring;
    springCaptured_ = true;
  }
  transform()->SetLocalScale(Vector3(newStart, newStart, newStart));
  ScaleSpring(newStart);
  // Kept for PuppetHit, which moves between these two scales as the count of a level-end enemy
  // falls.
  startScale = newStart;
  endScale = newEnd;
}

void BasicEnemy::PlayerDead() {
  EnemyBase::PlayerDead();
  if (enemyAI) enemyAI->Die();
}

bool BasicEnemy::Hit(std::shared_ptr<BulletInMagazine> hitBullet, Vector3 pos, Vector3 normal) {
  return PuppetHit(std::move(hitBullet), pos, normal, true);
}

// Returns true when the enemy is dead after the hit, also when it was dead before, and false when
// it lives on or its group refuses the hit.
bool BasicEnemy::PuppetHit(std::shared_ptr<BulletInMagazine> hitBullet, Vector3 pos, Vector3 normal, bool canFreeze) {
  if (CurrentState() == State::Dead) return true;
  // Before its group activates, the hit is dropped whole: no damage, frost, particle or bump.
  if (group && !group->canDieBeforeActivation && !group->didActivate) return false;
  // Without an active count any accepted hit kills, whatever the bullet's damage.
  if (!countActive) {
    if (getDamagedBump) getDamagedBump->BumpObj();
    Die();
    return true;
  }
  // May go below 0 on the last hit; the colour lookup and the count text then get that negative
  // value.
  currentCount -= hitBullet ? hitBullet->GetIntDamage() : 0;
  if (canFreeze && hitBullet && hitBullet->GetIsFreezing()) Freeze();
  const Color c = levelEndGroup ? levelEndGroup->GetColorFromCount(currentCount, 0.f) : startColor;
  SetCountText();
  if (GameObject* fx = ObjectPooler::SpawnFromPool(hitParticleType, pos, Quaternion::LookRotation(normal, Vector3::up())))
    if (EnemyHitParticle* tint = fx->GetComponent<EnemyHitParticle>()) tint->SetColor(c);
  const bool bump = group && group->bumpActive && getDamagedBump;
  if (currentCount > 0) {
    if (bump) getDamagedBump->BumpObj();
    // The share of the count that is left, at most 1. With 4 of 10 left f is 0.4, so a range from
    // 0.5 to 1 gives scale 0.7 on either branch below.
    const float f = Mathf::Clamp01(static_cast<float>(currentCount) / static_cast<float>(count));
    float s = 0.f;
    if (!levelEndGroup) {
      s = minScale + f * (maxScale - minScale);
    } else {
      s = endScale + f * (startScale - endScale);
      SetColor(c);
    }
    transform()->SetLocalScale(Vector3(s, s, s));
    ScaleSpring(s);
    GetHit();
    return false;
  }
  if (bump) getDamagedBump->BumpObj();
  GetHit();
  Die();
  return true;
}

// Multiplies the overall factor by that of the body part: an overall unpin of 2 and a head unpin
// of 1.5 give 3 for the head. Groups without a case, such as legs, keep the overall factors.
void BasicEnemy::GroupFactors(MuscleGroup g, float& unpin, float& force) const {
  unpin = allUnpinMlp;
  force = allForceMlp;
  switch (g) {
    case MuscleGroup::Spine:
      unpin *= spineUnpinMlp;
      force *= spineForceMlp;
      break;
    case MuscleGroup::Head:
      unpin *= headUnpinMlp;
      force *= headForceMlp;
      break;
    case MuscleGroup::Arm:
    case MuscleGroup::Hand:
    case MuscleGroup::Prop:
      unpin *= armUnpinMlp;
      force *= armForceMlp;
      break;
    default: break;
  }
}

void BasicEnemy::Stick(BulletInGame* arrow, Rigidbody* stuckRb, Vector3 stickPos, Vector3 stickNormal) {
  (void)stickPos, (void)stickNormal;
  if (!arrow) return;
  RecordArrow(arrow);
  // The arrow is recorded above in any case, but it moves nothing once a sticky death has begun or
  // the enemy has already stuck.
  if (!(!IsDead() || !stickyOnDeath) || didSticky) return;
  const Vector3 dir = arrow->GetVelocityDirection();
  MuscleCollisionBroadcaster* broadcaster = MuscleCollisionBroadcaster::Find(stuckRb);
  // A living enemy set to pushBackOnArrowStick moves as a whole. So does one whose struck body
  // belongs to no puppet muscle, as there is nothing to shove singly.
  if (!broadcaster || !broadcaster->puppet || (pushBackOnArrowStick && !IsDead())) {
    PushBack(true, dir);
    return;
  }
  Puppet* puppet = broadcaster->puppet.get();
  // The index is checked before it is used on the muscle list below.
  if (!puppet->IsValidMuscle(broadcaster->muscleIndex)) return;
  float unpinMlp = 1.f, forceMlp = 1.f;
  GroupFactors(puppet->muscles[static_cast<size_t>(broadcaster->muscleIndex)].group, unpinMlp, forceMlp);
  const std::shared_ptr<BulletInMagazine> bullet = arrow->BulletTemplate();
  const float unpin = (bullet ? bullet->GetUnpin() : 0.f) * unpinMlp;
  const Vector3 force = dir * ((bullet ? bullet->GetForce() : 0.f) * forceMlp);
  const Vector3 at = arrow->rb ? arrow->rb->position() : arrow->transform()->position();
  broadcaster->Hit(unpin, force, at);
}

// Drives the enemy's body along pushedBackDir while the puppet is kinematic, then hands control
// back to the walk. If the routine is stopped midway, the lines after the loop do not run, which
// is why DieSteps sets the puppet mode itself.
Routine BasicEnemy::PushBackRoutine(bool didArrow) {
  isPushedBack = true;
  if (walkController) walkController->fullRootMotion = true;
  if (enemyAI) enemyAI->SetPushedBack(true);
  if (ragdollPuppet) ragdollPuppet->SetMode(PuppetMode::Kinematic);
  CrossFadeSeconds(EnemyController::Settings().getHitStateName, 0.1f);
  // Remembered because a kinematic body ignores the velocities set below; the old setting returns
  // after the push.
  const bool wasKinematic = enemyRb && enemyRb->isKinematic();
  if (enemyRb) enemyRb->SetIsKinematic(false);
  const float speed = didArrow ? pushBackArrowSpeed : pushBackPlayerTouchSpeed;
  float t = 0.f;
  while (t < pushBackToStopDuration) {
    // Written anew each physics step, so nothing else slows the push. The curve is the part of the
    // speed already lost: at speed 6 and a curve value of 0.25 the body moves at 4.5.
    if (enemyRb)
      enemyRb->SetVelocity(pushedBackDir * speed *
                           (1.f - Mathf::Clamp01(pushBackToStopCurve.Evaluate(t / pushBackToStopDuration))));
    co_await WaitForFixedUpdate{};
    t += Time::fixedDeltaTime();
  }
  if (ragdollPuppet && CurrentState() != State::Dead) ragdollPuppet->SetMode(PuppetMode::Active);
  if (enemyAI) enemyAI->SetPushedBack(false);
  if (enemyRb) enemyRb->SetIsKinematic(wasKinematic);
  if (walkController) walkController->fullRootMotion = false;
  isPushedBack = false;
}

// Expects BeginDeath to have succeeded, as both Die variants ensure, so that onDie and the vanish
// run once per death.
void BasicEnemy::DieSteps(bool greyAtOnce) {
  const auto& tuning = EnemyController::Settings();
  if (PlayerHealthController* health = PlayerHealthController::I()) health->RemoveKiller(this);
  const Color deadColor = tuning.enemyDeadColor;
  if (greyAtOnce)
    SetColor(deadColor);
  else
    EnemyDelayedCall(this, std::min(grayDelay, vanishDelay), [this, deadColor] { SetColor(deadColor); });
  if (sheildBehaviour) sheildBehaviour->gameObject()->SetActive(false);
  SetRagdoll(true);
  // Stopped before the body is let go, or a push-back would go on writing velocities and could
  // revert the settings made here.
  StopRoutine(stopRoutine_);
  StopRoutine(pushBackRoutine_);
  if (animator) animator->SetEnabled(false);
  if (enemyCol) enemyCol->SetEnabled(false);
  if (enemyAI) enemyAI->Die();
  if (ragdollPuppet) {
    // A push-back may have left it kinematic: the limp body must fall.
    ragdollPuppet->SetMode(PuppetMode::Active);
    ragdollPuppet->SetState(PuppetState::Dead);
  }
  if (balancePuppet) balancePuppet->canGetUp = false;
  // Set before onDie, so a listener that asks for the state already sees Dead.
  SetState(State::Dead);
  onDie.Invoke(this);
  if (ragdollPuppet)
    for (const Muscle& m : ragdollPuppet->muscles)
      if (m.rigidbody) m.rigidbody->gameObject()->SetLayer(tuning.deadEnemyLayer);
  const Color c = levelEndGroup ? levelEndGroup->GetColorFromCount(currentCount, 0.f) : startColor;
  // The limp body can lie away from the enemy's root, so the effect starts at the hips when they
  // are known.
  const Vector3 at = scaleDownHips ? scaleDownHips->transform()->position() : transform()->position();
  if (GameObject* fx = ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::EnemyVanishStart, at, Quaternion::identity()))
    if (EnemyDieParticle* tint = fx->GetComponent<EnemyDieParticle>()) tint->SetColor(c);
  if (!stickyOnDeath) {
    EnemyDelayedCall(this, vanishDelay, [this] {
      // Gathered just before the shrink, so the muscles keep their own parents while the body
      // falls.
      GatherUnderHips();
      VanishByShrink(true);
    });
  } else {
    StopRoutine(stickyVanishRoutine_);
    stickyVanishRoutine_ = StartRoutine(StickyVanishRoutine(), "EnemyStickyVanish");
  }
}

void BasicEnemy::Die() {
  if (!BeginDeath()) return;
  DieSteps(false);
}

void BasicEnemy::GatherUnderHips() {
  if (!scaleDownHips || !ragdollPuppet) return;
  Transform* hips = scaleDownHips->transform();
  // Muscles already below the hips keep their parent, which leaves the limb chains there intact.
  for (const Muscle& m : ragdollPuppet->muscles)
    if (m.rigidbody && !m.rigidbody->transform()->IsChildOf(hips))
      m.rigidbody->transform()->SetParent(hips, true);
}

void BasicEnemy::ForceWholeBody(Vector3 direction, float forceAmount, ForceMode forceMode) {
  if (!ragdollPuppet) return;
  for (const Muscle& m : ragdollPuppet->muscles) {
    if (!m.rigidbody) continue;
    // Old motion is cleared first, so the push alone decides how the body moves.
    m.ClearVelocities();
    m.rigidbody->AddForce(direction * forceAmount, forceMode);
  }
}

bool BasicEnemy::StickOnce(Rigidbody* stickingRb, Vector3 stickPos, Vector3 stickNormal) {
  if (!CanStick()) return false;
  if (ragdollPuppet) {
    // Tripled on each call that passes CanStick, from 10 to 30 for example; a refused call leaves
    // the puppet untouched.
    ragdollPuppet->muscleDamper *= 3.f;
    for (const Muscle& m : ragdollPuppet->muscles) m.ClearVelocities();
  }
  return EnemyBase::StickOnce(stickingRb, stickPos, stickNormal);
}

}  // namespace quiver

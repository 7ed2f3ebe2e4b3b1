/*
 * Handles an arrow along two paths: Hit lowers the count, rescales the body and may end in Die,
 * while Stick gives the physical answer, which is a push-back, a shove on the struck muscle or,
 * through MuscleHit, a knock-flight. FixedUpdate does the walking. Push-back and knock-flight are
 * routines that change the puppet's mode or state and set it back at their end. Die sets
 * State::Dead, which Hit, StartWalking and the end of BossFly test.
 */
#include "game/enemies/StupidBoss.h"

#include <algorithm>

#include "core/mechanics/BumpGeneric.h"
#include "core/mechanics/ScaleDown.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDelayedCall.h"
#include "game/enemies/EnemyDieParticle.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupLevelEnd.h"
#include "game/enemies/EnemyHitParticle.h"
#include "game/runner/GunChanger.h"
#include "game/runner/PlayerHealthController.h"
#include "game/runner/PlayerShooter.h"

using namespace engine;

namespace quiver {
namespace {

// Like the two switches below, this counts as on when there is no GunChanger.
bool InstaKill() {
  const GunChanger* guns = GunChanger::I();
  return guns ? guns->bossInstaKill : true;
}
bool Dusme() {
  const GunChanger* guns = GunChanger::I();
  return guns ? guns->bossDusme : true;
}
bool CamFollow() {
  const GunChanger* guns = GunChanger::I();
  return guns ? guns->bulletFollowerActive : true;
}

}  // namespace

void StupidBoss::PostCreate() {
  if (puppet && !springCaptured_) {
    defaultMuscleSpring = puppet->muscleSpring;
    springCaptured_ = true;
  }
}

void StupidBoss::Start() {
  EnemyBase::Start();
  // A boss placed straight in a group is never initialised by a crowd; it shares its factors here.
  ShareFactorsForRings();
}

void StupidBoss::ShareFactorsForRings() {
  // Start and Init both come here, and a second division would shrink the factors again. Without a
  // shooter or with multiple bosses off the flag stays clear, so a later call can still share.
  if (factorsShared_) return;
  const PlayerShooter* shooter = PlayerShooter::I();
  if (!shooter || !shooter->multipleBossActive) return;
  factorsShared_ = true;
  const GunChanger* guns = GunChanger::I();
  const int32_t rings = guns ? guns->ringCount * guns->eachRingArrowCount : 5 * 24;
  if (rings <= 0) return;  // no rings: one arrow is one arrow
  // With 5 rings of 24 arrows the share is 120, so a forceMlp of 1.4 becomes about 0.0117 per
  // arrow.
  const float share = static_cast<float>(rings);
  forceMlp /= share;
  unpinMlp /= share;
  forceMlpCamFollow /= share;
  unpinMlpCamFollow /= share;
}

void StupidBoss::Init() {
  if (puppet) {
    GameObject* go = puppet->gameObject();
    go->SetActive(false);
    go->SetActive(true);
  }
  ShareFactorsForRings();
}

void StupidBoss::StartWalking(Vector2 newSpeedRange, float newMaxDuration) {
  if (CurrentState() == State::Dead) return;
  EnemyBase::StartWalking(newSpeedRange, newMaxDuration);
  if (kinematicWhileNotActive && puppet) puppet->SetMode(PuppetMode::Active);
  if (animator) animator->CrossFadeInFixedTime("Walk", 0.1f);
}

void StupidBoss::SetStartEndScale(float newStart, float newEnd) {
  // The spring must be captured before it is scaled below, or the scaled value would become the
  // default for later rescaling.
  if (puppet && !springCaptured_) {
    defaultMuscleSpring = puppet->muscleSpring;
    springCaptured_ = true;
  }
  transform()->SetLocalScale(Vector3(newStart, newStart, newStart));
  // The spring follows the square of the scale: a scale of 0.5 leaves a quarter of the default.
  if (puppet) puppet->muscleSpring = newStart * newStart * defaultMuscleSpring;
  startScale = newStart;
  endScale = newEnd;
}

void StupidBoss::FixedUpdate() {
  EnemyBase::FixedUpdate();
  // BossFly sets the puppet Dead while the boss may still be Walking, so the test on the puppet
  // keeps the walk from steering the body during a flight.
  if (CurrentState() != State::Walking || !puppet || !puppet->isAlive() || puppet->isBlending() || !enemyRb) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  const float dt = Time::fixedDeltaTime();
  Vector3 to = cam->transform()->position() - enemyRb->position();
  to.y = 0.f;
  const float d = to.magnitude();
  const Vector3 dir = d > 1e-5f ? to / d : Vector3::zero();
  // A zero direction has no look rotation, so the body keeps its facing when it is level with the
  // camera.
  if (dir != Vector3::zero())
    enemyRb->SetRotation(Quaternion::Slerp(enemyRb->rotation(), Quaternion::LookRotation(dir, Vector3::up()), rotateBlendSpeed * dt));
  if (d > 3.f) enemyRb->SetPosition(enemyRb->position() + dir * (moveSpeed * iceSpeedMultiplier * dt));
}

bool StupidBoss::Hit(std::shared_ptr<BulletInMagazine> hitBullet, Vector3 pos, Vector3 normal) {
  if (CurrentState() == State::Dead) return true;
  // A hit on a group that must be activated first costs no count and reports that the boss lives.
  if (group && !group->canDieBeforeActivation && !group->didActivate) return false;
  if (!countActive) {
    if (getDamagedBump) getDamagedBump->BumpObj();
    Die();
    return true;
  }
  // An instant kill subtracts the whole count. Otherwise the count can drop below zero, as 10 - 15
  // = -5, which takes the death path; a null bullet takes nothing off.
  currentCount -= InstaKill() ? currentCount : (hitBullet ? hitBullet->GetIntDamage() : 0);
  const Color c = levelEndGroup ? levelEndGroup->GetColorFromCount(currentCount, 0.f) : startColor;
  SetCountText();
  if (GameObject* fx = ObjectPooler::SpawnFromPool(hitParticleType, pos, Quaternion::LookRotation(normal, Vector3::up())))
    if (EnemyHitParticle* tint = fx->GetComponent<EnemyHitParticle>()) tint->SetColor(c);
  const bool bump = group && group->bumpActive && getDamagedBump;
  if (currentCount > 0) {
    if (bump) getDamagedBump->BumpObj();
    // The scale follows the share of the count left. In a level-end group with startScale 2 and
    // endScale 1, 25 left of 100 gives 1 + 0.25 * 1 = 1.25, and a spring of 1.5625 times the
    // default.
    const float f = Mathf::Clamp01(static_cast<float>(currentCount) / static_cast<float>(count));
    float s = 0.f;
    if (!levelEndGroup) {
      s = minScale + f * (maxScale - minScale);
    } else {
      s = endScale + f * (startScale - endScale);
      SetColor(c);
    }
    transform()->SetLocalScale(Vector3(s, s, s));
    if (puppet) puppet->muscleSpring = s * s * defaultMuscleSpring;
    GetHit();
    return false;
  }
  if (bump) getDamagedBump->BumpObj();
  GetHit();
  Die();
  return true;
}

void StupidBoss::Stick(BulletInGame* arrow, Rigidbody* stuckRb, Vector3 stickPos, Vector3 stickNormal) {
  (void)stickPos, (void)stickNormal;
  if (!arrow) return;
  RecordArrow(arrow);
  // Goes on only for a living boss, or a dead one with stickyOnDeath off, and only while didSticky
  // is unset. The arrow is recorded above in either case.
  if (!(!IsDead() || !stickyOnDeath) || didSticky) return;
  const Vector3 dir = arrow->GetVelocityDirection();
  MuscleCollisionBroadcaster* broadcaster = MuscleCollisionBroadcaster::Find(stuckRb);
  if (!broadcaster) {
    PushBack(true, dir);
    return;
  }
  // With push-back off, or on a dead body, the arrow shoves just the struck muscle; otherwise the
  // whole boss is pushed.
  if (!pushBackOnArrowStick || IsDead()) {
    const std::shared_ptr<BulletInMagazine> bullet = arrow->BulletTemplate();
    const bool follow = CamFollow();
    const float unpin = (bullet ? bullet->GetUnpin() : 0.f) * (follow ? unpinMlpCamFollow : unpinMlp);
    // With unshared defaults a bullet force of 10 becomes 14, or 100 while the camera follows the
    // bullet.
    const Vector3 force = dir * ((bullet ? bullet->GetForce() : 0.f) * (follow ? forceMlpCamFollow : forceMlp));
    broadcaster->Hit(unpin, force, arrow->rb ? arrow->rb->position() : arrow->transform()->position());
  } else {
    PushBack(true, dir);
  }
  MuscleHit(broadcaster->muscleIndex, dir);
}

void StupidBoss::MuscleHit(int32_t index, Vector3 dir) {
  if (IsDead() || !Dusme() || !puppet) return;
  if (std::find(killingMuscles.begin(), killingMuscles.end(), index) == killingMuscles.end()) return;
  // Checked before the cast below, where a negative index would turn into a huge one.
  if (!puppet->IsValidMuscle(index)) return;
  Die(puppet->muscles[static_cast<size_t>(index)].rigidbody.get(), dir);
}

void StupidBoss::Die(Rigidbody* stuckRb, Vector3 dir) {
  // BossFly clears this flag on its last line, so code that stops the flight early must clear it
  // as well.
  if (knockedDown_) return;  // one flight at a time
  knockedDown_ = true;
  StopRoutine(hitVelocityRoutine);
  hitVelocityRoutine = StartRoutine(BossFly(Ref<Rigidbody>(stuckRb), dir), "StupidBossFly");
}

Routine StupidBoss::BossFly(Ref<Rigidbody> stuckRb, Vector3 dir) {
  const auto& tuning = EnemyController::Settings();
  if (puppet) puppet->SetState(PuppetState::Dead);
  // The flight takes only the level heading of the arrow plus a lift. A heading of (0, -3, 4)
  // flattens to (0, 0, 1), and a lift of 0.5 makes it about (0, 0.45, 0.89). A vertical arrow
  // leaves only the lift.
  Vector3 d(dir.x, 0.f, dir.z);
  d = d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero();
  d = (d + Vector3::up() * tuning.newBossArrowsUpwards).normalized();
  hitVel = d * tuning.newBossArrowsVelocity;
  if (puppet)
    for (const Muscle& m : puppet->muscles)
      if (m.rigidbody)
        m.rigidbody->AddForce(d * Random::Range(tuning.newBossArrowsForceRange.x, tuning.newBossArrowsForceRange.y),
                              ForceMode::VelocityChange);
  float timer = tuning.newBossVelocitySetDuration;
  while (timer > 0.f) {
    // Written on both sides of the wait, so that what the physics step did to the struck body's
    // velocity is overwritten and it keeps to the planned arc.
    if (stuckRb) stuckRb->SetVelocity(hitVel);
    co_await WaitForFixedUpdate{};
    if (stuckRb) stuckRb->SetVelocity(hitVel);
    hitVel -= Vector3::up() * tuning.newBossYVelDecreaseRate * Time::fixedDeltaTime();
    timer -= Time::fixedDeltaTime();
  }
  // A boss killed during its flight stays limp: only a living boss recovers.
  if (puppet && CurrentState() != State::Dead) puppet->SetState(PuppetState::Alive);
  knockedDown_ = false;
}

Routine StupidBoss::PushBackRoutine(bool didArrow) {
  isPushedBack = true;
  if (puppet) puppet->SetMode(PuppetMode::Kinematic);
  CrossFadeSeconds(EnemyController::Settings().getHitStateName, 0.1f);
  // A kinematic body doesn't move by its velocity, so the flag is turned off for the push and its
  // old value put back afterwards.
  const bool wasKinematic = enemyRb && enemyRb->isKinematic();
  if (enemyRb) enemyRb->SetIsKinematic(false);
  const float speed = didArrow ? pushBackArrowSpeed : pushBackPlayerTouchSpeed;
  float t = 0.f;
  // A duration of 0 skips the loop, so the division by it is never reached. The speed fades as the
  // curve rises: at 0.25, three quarters of it remain.
  while (t < pushBackToStopDuration) {
    if (enemyRb)
      enemyRb->SetVelocity(pushedBackDir * (speed * (1.f - Mathf::Clamp01(pushBackToStopCurve.Evaluate(t / pushBackToStopDuration)))));
    co_await WaitForFixedUpdate{};
    t += Time::fixedDeltaTime();
  }
  if (puppet) puppet->SetMode(PuppetMode::Active);
  if (enemyRb) enemyRb->SetIsKinematic(wasKinematic);
  isPushedBack = false;
}

void StupidBoss::Die() {
  // Lets the death sequence run once; a refused call changes nothing below.
  if (!BeginDeath()) return;
  const auto& tuning = EnemyController::Settings();
  if (PlayerHealthController* health = PlayerHealthController::I()) health->RemoveKiller(this);
  const Color deadColor = tuning.enemyDeadColor;
  // The smaller delay is used so that the grey never comes later than the vanish: with 2 and 1 it
  // comes at 1.
  EnemyDelayedCall(this, std::min(grayDelay, vanishDelay), [this, deadColor] { SetColor(deadColor); });
  StopRoutine(stopRoutine_);
  if (animator) animator->SetEnabled(false);
  if (enemyCol) enemyCol->SetEnabled(false);
  if (puppet) {
    puppet->SetMode(PuppetMode::Active);  // a push-back may have left it kinematic
    puppet->SetState(PuppetState::Dead);
  }
  // Set before onDie, so listeners already see the boss as Dead.
  SetState(State::Dead);
  onDie.Invoke(this);
  if (puppet)
    for (const Muscle& m : puppet->muscles)
      if (m.rigidbody) m.rigidbody->gameObject()->SetLayer(tuning.deadEnemyLayer);
  const Color c = levelEndGroup ? levelEndGroup->GetColorFromCount(currentCount, 0.f) : startColor;
  // The hips are preferred because the ragdoll may have been flung away from the root transform.
  const Vector3 at = scaleDownHips ? scaleDownHips->transform()->position() : transform()->position();
  if (GameObject* fx = ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::EnemyVanishStart, at, Quaternion::identity()))
    if (EnemyDieParticle* tint = fx->GetComponent<EnemyDieParticle>()) tint->SetColor(c);
}

}  // namespace quiver

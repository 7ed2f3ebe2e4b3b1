/*
 * Runs one pooled arrow through its repeated uses. An init method prepares it and Shoot frees it
 * from its parent and gives it velocity; ring arrows skip Shoot and count as shot from their init.
 * FixedUpdate casts along the path flown while trigger and collision events report contacts of
 * their own, and these three roads meet in HandleContact, which hits, sticks or ends the arrow.
 * Endings give back the camera and the visual, then pool the body, normally after a short delay.
 * generation_ identifies the current use, so delayed work that captured an older value does
 * nothing.
 */
#include "game/runner/BulletInGame.h"

#include <algorithm>

#include "core/base/FlagsHelper.h"
#include "core/base/UtilityRoutines.h"
#include "core/camera/CameraManager.h"
#include "core/camera/GenericFollower.h"
#include "core/feedback/TimeController.h"
#include "core/mechanics/ScaleDown.h"
#include "core/pools/ObjectPooler.h"
#include "game/runner/ObjectPoolerBullet.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "game/common/GameStates.h"
#include "game/common/GameVariablesController.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/BulletMergeVisual.h"
#include "game/common/IArrowTarget.h"
#include "game/common/IHittable.h"
#include "game/common/IRunEnemy.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/runner/GunChanger.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/PetFireBehaviour.h"
#include "game/runner/PlayerShooter.h"

using namespace engine;

namespace quiver {

namespace {

constexpr float kReturnDelay = 0.04f;  // lets the last contact's effects finish before pooling

bool InState(GameStates::State state) {
  GameStates* states = GameStates::I();
  return states && states->CurrentState == state;
}

// Zero stands for "no direction"; SetPositionPivotingArrowParent then keeps the old rotation
// instead of building one from it.
Vector3 SafeNormalized(Vector3 v) { return v.magnitude() < 0.00001f ? Vector3::zero() : v.normalized(); }

}  // namespace

// Records the state that later uses return to. A solid contact turns the colliders into triggers
// and a stick slides arrowParent, so both starting values must be read before the first use.
void BulletInGame::Awake() {
  if (arrowParent) arrowParentPos0 = arrowParent->localPosition();
  colsTrigger0_.clear();
  // Null colliders get an entry too, which keeps the indexes of the two lists aligned.
  for (const Ref<Collider>& c : cols) colsTrigger0_.push_back(c && c->isTrigger());
}

// Undoes what a contact did to the colliders. An index with no recorded value comes back as solid.
void BulletInGame::RestoreColliders() {
  for (size_t i = 0; i < cols.size(); ++i) {
    if (!cols[i]) continue;
    cols[i]->SetEnabled(true);
    cols[i]->SetIsTrigger(i < colsTrigger0_.size() && colsTrigger0_[i]);
  }
}

float BulletInGame::StateScale() const {
  return InState(GameStates::State::Runner) ? bulletInGameScale : bulletEndGameScale;
}

void BulletInGame::Init(std::shared_ptr<BulletInMagazine> magazineBullet, Transform* newArrowParentTarget) {
  // A new generation turns callbacks left from the last use stale, and clearing returnPending_
  // lets this use schedule its own return.
  ++generation_;
  returnPending_ = false;
  lifetime = bulletMaxLifetime;
  if (arrowParent) arrowParent->SetLocalPosition(arrowParentPos0);
  arrowParentTarget = Ref<Transform>(newArrowParentTarget);
  bulletTemplate_ = std::move(magazineBullet);
  if (!bulletTemplate_) return;

  if (rb) {
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetInterpolation(RigidbodyInterpolation::None);
  }
  didDamage = isStuck = didShoot = postPipeArrow = isPetArrow = speedOverridden = didBulletFollow = false;
  aliveTime = 0.f;
  RestoreColliders();
  sliding_ = false;
  passThrough_ = false;
  onStick.Clear();

  TakeTierVisual();

  // The arrow starts at zero size and FixedUpdate grows it to the targetScale chosen just above.
  // growOnTarget_ also keeps it placed on the holder's pivot meanwhile.
  transform()->SetLocalScale(Vector3::zero());
  growing_ = true;
  growOnTarget_ = true;
  growTimer_ = 0.f;
}

// Takes the visual for the entry's level and works out the full size. bulletTemplate_ is read
// unchecked, so the init methods return before this call when they have no entry.
void BulletInGame::TakeTierVisual() {
  Transform* pivot = arrowParent ? arrowParent.get() : transform();
  // Cleared first, so that without a pool the arrow has no visual instead of one from its last
  // use.
  visual = Ref<BulletMergeVisual>();
  if (ObjectPoolerBullet* pool = ObjectPoolerBullet::I())
    visual = Ref<BulletMergeVisual>(
        pool->SpawnFromPool(bulletTemplate_->bulletLevel, pivot->position(), pivot->rotation(), pivot));

  // The factors multiply: a state scale of 1, a boss factor of 1.5 and a big-bullet factor of 2
  // give 3. They are read once per use, so a mode that starts later leaves this arrow's size
  // alone.
  float scale = StateScale();
  if (BulletLevelController* table = BulletLevelController::I(); table && table->bossReached)
    scale *= table->bossReachedBulletScaleMlp;
  if (PlayerShooter* shooter = PlayerShooter::I();
      shooter && FlagsHelper::IsSet(shooter->CurrentShootMode, PlayerShooter::ShootMode::BigBullets))
    scale *= shooter->bigBulletScaleMultiplier;
  targetScale = Vector3::one() * scale;

  if (visual) {
    PlayerMovementController* player = PlayerMovementController::I();
    const bool standing = player && player->targetSpeed <= Mathf::Epsilon;
    if (TrailRenderer* trail = visual->trailRenderer.get()) {
      const bool show = InState(GameStates::State::FPS) && standing;
      trail->SetEnabled(show);
      // A reused trail may still hold points from its last flight, which would draw a streak from
      // the old place to the new one.
      if (show) trail->Clear();
    }
    visual->SetFire(bulletTemplate_->GetIsFlame());
    visual->SetFrost(bulletTemplate_->GetIsFreezing());
    visual->SetLightning(bulletTemplate_->GetIsLightning());
    visual->SetLevelTextObj(false);
  }
}

// Prepares a ring arrow that is already in flight: OffsetRoutine supplies its velocity later. The
// caller must parent and place it first, because the offset is measured from its local position at
// the start of the move.
void BulletInGame::InitAsMultipleBossArrow(std::shared_ptr<BulletInMagazine> magazineBullet, Transform* newArrowParentTarget,
                                           Vector3 newLocalOffset, std::function<void()> newOnStick) {
  ++generation_;
  returnPending_ = false;
  lifetime = bulletMaxLifetime;
  if (arrowParent) arrowParent->SetLocalPosition(arrowParentPos0);
  arrowParentTarget = Ref<Transform>(newArrowParentTarget);
  bulletTemplate_ = std::move(magazineBullet);
  if (!bulletTemplate_) return;
  if (rb) {
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetInterpolation(RigidbodyInterpolation::None);
  }
  didDamage = isStuck = postPipeArrow = isPetArrow = speedOverridden = didBulletFollow = false;
  aliveTime = 0.f;
  RestoreColliders();
  sliding_ = passThrough_ = false;
  onStick.Clear();
  TakeTierVisual();
  if (visual)
    if (TrailRenderer* trail = visual->trailRenderer.get())
      if (PlayerShooter* shooter = PlayerShooter::I(); shooter && shooter->multipleBossActive)
        if (GunChanger* changer = GunChanger::I()) trail->SetTime(changer->multipleArrowTrailLifetime);
  // It grows in where it rides, not on the holder's pivot: it has left the bow already.
  transform()->SetLocalScale(Vector3::zero());
  growing_ = true;
  growOnTarget_ = false;
  growTimer_ = 0.f;
  if (newOnStick) onStick.Add(this, std::move(newOnStick));
  // From here on FixedUpdate casts for this arrow, so lastPos has to be current or the first cast
  // would start where the last use ended.
  didShoot = true;
  lastPos = transform()->position();
  offsetRoutine_ = StartRoutine(OffsetRoutine(Ref<BulletInGame>(this), generation_, newLocalOffset), "BulletInGame.Offset");
}

namespace {

// Share (0..1) of the boss's horizontal distance from the player over the far distance; 0 without one.
float BossDistanceShare(float bossMaxDistance) {
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  PlayerShooter* shooter = PlayerShooter::I();
  if (!level || !level->levelParent || !shooter) return 0.f;
  for (IRunEnemy* enemy : level->levelParent->gameObject()->GetComponentsInChildren<IRunEnemy>()) {
    if (!enemy->IsBossEnemy()) continue;
    Vector3 d = enemy->BodyPosition() - shooter->transform()->position();
    d.y = 0.f;
    // With a far distance of 40, a boss 10 away gives 0.25 and one 60 away is held at 1. A far
    // distance of zero or less counts as fully far.
    return bossMaxDistance > 0.f ? Mathf::Clamp01(d.magnitude() / bossMaxDistance) : 1.f;
  }
  return 0.f;
}

float Between(Vector2 range, float k) { return range.y + (range.x - range.y) * k; }

}  // namespace

// Waits, carries the ring arrow to its offset while it still rides on the shot, then unparents it
// and gives it its own velocity. A nearer boss moves both the delay and the duration toward the y
// end of their ranges.
Routine BulletInGame::OffsetRoutine(Ref<BulletInGame> self, uint64_t use, Vector3 offset) {
  // Must be asked after each wait: meanwhile the arrow may have been destroyed, spent or taken for
  // another shot, and the routine would then move an arrow that is no longer its own.
  auto gone = [&] { return !self || self->generation_ != use || self->didDamage; };
  GunChanger* changer = GunChanger::I();
  if (!changer) co_return;
  const float wait = Between(changer->multipleBossArrowToPosDelayRange, BossDistanceShare(changer->bossMaxDistance));
  for (float t = 0.f; t < wait; t += Time::deltaTime()) {
    co_await NextFrame{};
    if (gone()) co_return;
  }
  // Fetched again because the changer may have gone during the frames waited; the curve is copied
  // below for the same reason.
  changer = GunChanger::I();
  if (!changer) co_return;
  const float duration = Between(changer->multipleBossArrowToPosDurationRange, BossDistanceShare(changer->bossMaxDistance));
  const AnimationCurve curve = changer->multipleBossArrowToPosCurve;
  // The move is in the shot's space; a shot pooled meanwhile lets its rings go where they stand.
  Transform* host = self->transform()->parent();
  const Vector3 from = self->transform()->localPosition();
  const Vector3 to = from + offset;
  bool released = false;
  for (float t = 0.f; t < duration; t += Time::fixedDeltaTime()) {
    if (self->isStuck) co_return;
    const float k = Mathf::Clamp01(curve.length() > 0 ? curve.Evaluate(t / duration) : t / duration);
    self->transform()->SetLocalPosition(Vector3::Lerp(from, to, k));
    co_await WaitForFixedUpdate{};
    if (gone()) co_return;
    // Once the parent has changed, local coordinates no longer mean the shot's space, so the rest
    // of the move is dropped and the arrow flies on from where it is.
    if (self->transform()->parent() != host) {
      released = true;
      break;
    }
  }
  // Sticking changes the parent as well and so can leave the loop the same way. A stuck arrow must
  // keep its new parent and get no velocity.
  if (self->isStuck) co_return;
  if (!released) {
    self->transform()->SetLocalPosition(to);
    self->transform()->SetParent(nullptr, true);
  }
  if (self->rb) {
    self->rb->SetIsKinematic(false);
    self->rb->SetUseGravity(false);
    self->rb->SetVelocity(self->transform()->forward() * bulletSpeed);
  }
  // Restarts the path here, so the next cast does not cover the final jump to the offset.
  self->lastPos = self->transform()->position();
}

// Surrounds the shot with rings of pooled arrows, parented to it and sharing its entry. They ride
// along until their own OffsetRoutine or ReleaseRings lets them go.
void BulletInGame::MakeRings(const std::function<void()>& newOnStick) {
  GunChanger* changer = GunChanger::I();
  ObjectPoolerBullet* pool = ObjectPoolerBullet::I();
  if (!changer || !pool || !bulletTemplate_) return;
  // A ring arrow's stick gives the camera back as the followed shot's own would.
  const bool followed = didBulletFollow;
  auto ringStick = [newOnStick, followed] {
    if (newOnStick) newOnStick();
    if (followed)
      if (GunChanger* c = GunChanger::I()) c->ReturnBulletFollower();
  };
  const int perRing = std::max(changer->eachRingArrowCount, 0);
  // A ring of one arrow gets a zero step, which avoids a division by zero.
  const float step = perRing > 1 ? 360.f / static_cast<float>(perRing - 1) : 0.f;
  const Quaternion turn = Quaternion::AngleAxis(step, Vector3::forward());
  for (int32_t i = 1; i <= changer->ringCount; ++i) {
    // Ring i starts on the x axis at i times the ring distance: with 0.5 the third ring has a
    // radius of 1.5. Turning v about the forward axis keeps that radius.
    Vector3 v(changer->eachRingDistance * static_cast<float>(i), 0.f, 0.f);
    for (int j = 0; j < perRing; ++j) {
      // Bodies come from the shared pool, which bounds what it keeps.
      BulletInGame* ring = pool->SpawnBulletParrentFromPool(transform()->position(), transform()->rotation());
      if (!ring) return;
      // Parent and local pose come before the init call, which records lastPos and starts the
      // routine that measures from them.
      ring->transform()->SetParent(transform(), false);
      ring->transform()->SetLocalPosition(Vector3::zero());
      ring->transform()->SetLocalRotation(Quaternion::identity());
      ring->enemyLayerMask = enemyLayerMask;
      // The random depth goes onto a copy, so it does not build up in v from one arrow to the
      // next.
      Vector3 offset = v;
      offset.z += Random::Range(changer->zDistanceRange.x, changer->zDistanceRange.y);
      ring->InitAsMultipleBossArrow(bulletTemplate_, arrowParentTarget.get(), offset, ringStick);
      rings_.emplace_back(ring);
      v = turn * v;
    }
  }
}

// Must run before the body is pooled, or rings still parented to it would go along. A ring that
// has flown off, stuck elsewhere or joined another shot has a different parent and is left alone.
void BulletInGame::ReleaseRings() {
  for (const Ref<BulletInGame>& ring : rings_)
    if (ring && ring->transform()->parent() == transform()) ring->transform()->SetParent(nullptr, true);
  rings_.clear();
}

// Unlike Init, this takes a visual lent by the pet instead of one from the pool, and the arrow has
// its full size at once. isPetArrow later tells ReturnVisual whom to give the visual back to.
void BulletInGame::InitFromPet(std::shared_ptr<BulletInMagazine> magazineBullet, BulletMergeVisual* bulletVisual) {
  ++generation_;
  returnPending_ = false;
  lifetime = bulletMaxLifetime;
  if (arrowParent) arrowParent->SetLocalPosition(arrowParentPos0);
  bulletTemplate_ = std::move(magazineBullet);
  if (!bulletTemplate_) return;
  if (rb) {
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetInterpolation(RigidbodyInterpolation::None);
  }
  didDamage = isStuck = didShoot = postPipeArrow = speedOverridden = false;
  isPetArrow = true;
  aliveTime = 0.f;
  RestoreColliders();
  sliding_ = growing_ = passThrough_ = false;
  onStick.Clear();
  visual = Ref<BulletMergeVisual>(bulletVisual);
  if (visual) {
    if (TrailRenderer* trail = visual->trailRenderer.get()) {
      PlayerMovementController* player = PlayerMovementController::I();
      const bool show = InState(GameStates::State::FPS) && player && player->targetSpeed <= Mathf::Epsilon;
      trail->SetEnabled(show);
      if (show) trail->Clear();
    }
    visual->SetFire(false);
    visual->SetFrost(false);
    visual->SetLevelTextObj(false);
  }
  targetScale = Vector3::one() * (StateScale() * petSizeMultiplier);
  transform()->SetLocalScale(targetScale);
}

void BulletInGame::SetPositionPivotingArrowParent(Vector3 newPos, Vector3 newDir) {
  // The gap is measured on each call because it changes with the arrow's scale. A gap of 0.8 along
  // +z puts the arrow's origin 0.8 beyond newPos.
  const float d = arrowParent ? Vector3::Distance(transform()->position(), arrowParent->position()) : 0.f;
  const Vector3 dir = SafeNormalized(newDir);
  transform()->SetPosition(newPos + dir * d);
  if (dir != Vector3::zero()) transform()->SetRotation(Quaternion::LookRotation(dir, Vector3::up()));
}

void BulletInGame::Shoot(Vector3 forwardDir, bool multipleBoss, std::function<void()> newOnStick) {
  didShoot = true;
  // An arrow shot while still growing jumps to full size. Left on, the growth in FixedUpdate would
  // keep pulling it back to the holder's pivot.
  growing_ = false;
  transform()->SetLocalScale(targetScale);
  transform()->SetParent(nullptr, true);
  const Vector3 dir = SafeNormalized(forwardDir);
  if (rb) {
    rb->SetIsKinematic(false);
    rb->SetUseGravity(false);
    rb->SetInterpolation(RigidbodyInterpolation::Extrapolate);
    rb->SetVelocity(dir * (speedOverridden ? overridenSpeed : bulletSpeed));
  }
  lastPos = transform()->position();
  // Copied before the move below empties newOnStick; a multiple-boss shot hands the copy to its
  // rings.
  const std::function<void()> newOnStickCopy = multipleBoss ? newOnStick : std::function<void()>();
  if (newOnStick) onStick.Add(this, std::move(newOnStick));
  didBulletFollow = false;
  if (!multipleBoss) return;
  // The follow has to start before the rings are made, because MakeRings reads didBulletFollow to
  // decide whether a ring arrow's stick gives the camera back.
  StartBulletFollow();
  MakeRings(newOnStickCopy);
}

// Decides at once whether this shot is followed, but moves the camera after a delay. The flag is
// thus already set if the arrow ends earlier, and the camera's return is still requested.
void BulletInGame::StartBulletFollow() {
  GunChanger* changer = GunChanger::I();
  didBulletFollow = changer && changer->bulletFollowerActive;
  if (!didBulletFollow) return;
  Ref<BulletInGame> self(this);
  const uint64_t use = generation_;
  auto start = [self, use] {
    // Spent, stuck or pooled before the camera came to it: there is nothing to follow.
    if (!self || self->generation_ != use || self->didDamage || self->isStuck) return;
    GunChanger* changer = GunChanger::I();
    if (!changer) return;
    if (TimeController* time = TimeController::I()) time->ChangeTime(&changer->timeSlowOnCam);
    GenericFollower* follower = changer->bulletFollower.get();
    if (!follower) return;
    follower->SetFollowTargetWithOffset(self->transform(), false);
    if (CameraManager* cam = CameraManager::I()) {
      cam->updateType = FollowerUpdateTypes::Fixed;
      cam->SetBaseTarget(follower->transform(), false);
      cam->SetLock(false);
    }
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(changer->bulletFollowerDelay, start);
  else
    start();
  // A plain this is enough here, as the event belongs to the arrow and the init methods clear it.
  // The start callback waits outside the arrow and needs the handle and the generation.
  onStick.Add(this, [this] { EndBulletFollow(); });
}

void BulletInGame::EndBulletFollow() {
  // Once per followed shot, whether it sticks, is spent or runs out of time.
  if (!didBulletFollow) return;
  didBulletFollow = false;
  if (GunChanger* changer = GunChanger::I()) changer->ReturnBulletFollower();
}

// Gives the visual back to the pet or the pool it came from. The reference is dropped either way,
// so a second call in the same use does nothing.
void BulletInGame::ReturnVisual() {
  if (!visual) return;
  if (isPetArrow) {
    if (PetFireBehaviour* pet = PetFireBehaviour::Instance.get()) pet->ReturnVisual(visual.get());
    visual = Ref<BulletMergeVisual>();
    return;
  }
  if (ObjectPoolerBullet* pool = ObjectPoolerBullet::I()) pool->ReturnToPool(visual->gameObject());
  visual = Ref<BulletMergeVisual>();
}

// The rings are let go and the offset routine is stopped before the pool receives the body, so
// neither acts on an arrow that has been put away.
void BulletInGame::ReturnBullet() {
  ReleaseRings();
  StopRoutine(offsetRoutine_);
  if (rb) rb->SetInterpolation(RigidbodyInterpolation::None);
  if (ObjectPoolerBullet* pool = ObjectPoolerBullet::I()) pool->ReturnBullet(this);
}

// Pools the arrow without the delay. The camera and the visual are settled while the use is still
// current, then the generation moves on, and the body goes last.
void BulletInGame::ReturnNow() {
  growing_ = false;
  EndBulletFollow();
  ReturnVisual();
  returnPending_ = false;
  ++generation_;  // a return still scheduled for this use finds nothing to do
  ReturnBullet();
}

void BulletInGame::ScheduleReturn() {
  if (returnPending_) return;  // a second finish of the same use pools it once
  returnPending_ = true;
  const uint64_t use = generation_;
  Ref<BulletInGame> self(this);
  auto back = [self, use] {
    // During the delay the arrow may have been destroyed, prepared for a new shot or pooled by
    // ReturnNow; each case fails one of these tests.
    if (self && self->generation_ == use && self->returnPending_) {
      self->returnPending_ = false;
      self->ReturnBullet();
    }
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(kReturnDelay, back);
  else
    back();  // no host to wait on: pool it now rather than never
}

// Shared ending for spent arrows and for those cleared away unspent. It may be called twice in one
// use, since the camera, the visual and the return each check whether they are already done.
void BulletInGame::Finish(bool spent) {
  if (spent) didDamage = true;
  growing_ = false;
  EndBulletFollow();
  ReturnVisual();
  ScheduleReturn();
}

void BulletInGame::CleanDestroy() { Finish(false); }

Vector3 BulletInGame::GetVelocityDirection() const { return rb ? SafeNormalized(rb->velocity()) : Vector3::zero(); }

void BulletInGame::AddObject(const std::string& templateName, Vector3 localPosition) {
  GameObject* o = Templates::Instantiate(templateName, transform()->position(), Quaternion::identity(), transform());
  if (!o) {
    Log::Warning("BulletInGame: no template '" + templateName + "' to add");
    return;
  }
  o->transform()->SetLocalPosition(localPosition);
  object2destroyOnDisable = Ref<GameObject>(o);
}

// Lets the same use meet targets again by clearing the two flags that block casts and contacts.
// Colliders are enabled, but whether they are triggers stays as the last contact left it.
void BulletInGame::ResetStuck() {
  didDamage = false;
  isStuck = false;
  SetCollidersEnabled(true);
}

void BulletInGame::OnDisable() {
  if (object2destroyOnDisable) object2destroyOnDisable->SetActive(false);
}

void BulletInGame::SetCollidersEnabled(bool on) {
  for (const Ref<Collider>& c : cols)
    if (c) c->SetEnabled(on);
}

void BulletInGame::StopDead() {
  if (!rb) return;
  rb->SetVelocity(Vector3::zero());
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
}

void BulletInGame::Update() {
  if (!didShoot) return;
  aliveTime += Time::deltaTime();
  // Stuck arrows age too. StickTo restarts aliveTime and takes the target's lifetime, so a target
  // that returns 5 keeps its arrow for 5 s from the stick, however long the flight was.
  if (didDamage || aliveTime <= lifetime) return;
  didDamage = true;
  EndBulletFollow();
  if (scaleDownOnDestroy && scaleDown) {
    Ref<BulletInGame> self(this);
    const uint64_t use = generation_;
    // The visual has to stay until the shrink is over, so it is given back in this callback.
    // didDamage is already set above, which stops later frames and contacts from ending the arrow
    // again.
    scaleDown->TriggerDeactivationEffect(transform(), [self, use] {
      if (!self || self->generation_ != use) return;
      self->ReturnVisual();
      self->ScheduleReturn();
    });
    if (!scaleDown->gameObject()->activeInHierarchy()) Finish(true);  // no shrink will come back
  } else {
    Finish(true);
  }
}

void BulletInGame::FixedUpdate() {
  const float step = Time::fixedDeltaTime();
  if (growing_) {
    if (growTimer_ <= bulletScaleDuration) {
      // With a duration of 0.2 and 0.1 elapsed, k is 0.5 before the curve. A zero duration goes
      // straight to full size.
      const float k = bulletScaleDuration > 0.f ? growTimer_ / bulletScaleDuration : 1.f;
      const float e = Mathf::Clamp01(bulletScaleCurve.length() > 0 ? bulletScaleCurve.Evaluate(k) : k);
      transform()->SetLocalScale(Vector3::Lerp(Vector3::zero(), targetScale, e));
      // Comes after the scale is set, because the distance kept from the pivot depends on it.
      if (arrowParentTarget && growOnTarget_)
        SetPositionPivotingArrowParent(arrowParentTarget->position(), transform()->forward());
      growTimer_ += step;
    } else {
      growing_ = false;
      transform()->SetLocalScale(targetScale);
    }
  }
  // Slides arrowParent to its stuck position. This has to stand above the early return below,
  // which stuck arrows take.
  if (sliding_ && arrowParent) {
    slideTimer_ += step;
    const float k = arrowParentStuckLocalPosDuration > 0.f ? Mathf::Clamp01(slideTimer_ / arrowParentStuckLocalPosDuration) : 1.f;
    arrowParent->SetLocalPosition(Vector3::Lerp(slideFrom_, arrowParentStuckLocalPos, k));
    if (k >= 1.f) sliding_ = false;
  }
  if (!didShoot || isStuck || didDamage) return;
  const Vector3 now = transform()->position();
  // Casting over the whole step finds targets that a fast arrow would jump across: at 60 units per
  // second and a 0.02 s step it moves 1.2 units between two looks.
  if (now != lastPos) {
    // The nearest hit that is not the arrow itself: the step's end lies inside its own collider.
    const Vector3 travel = now - lastPos;
    const RaycastHit* nearest = nullptr;
    std::vector<RaycastHit> hits = Physics::RaycastAll(lastPos, travel.normalized(), travel.magnitude(), enemyLayerMask,
                                                       QueryTriggerInteraction::Ignore);
    for (const RaycastHit& h : hits) {
      Collider* c = h.collider();
      if (!c || c->gameObject() == gameObject() || c->transform()->IsChildOf(transform())) continue;
      if (c->gameObject()->GetComponentInParent<BulletInGame>()) continue;  // another arrow (a ring rides on its shot)
      if (!nearest || h.distance < nearest->distance) nearest = &h;
    }
    if (nearest) {
      const RaycastHit hit = *nearest;
      transform()->SetPosition(hit.point);
      HandleContact(Road::LineCast, hit.collider(), hit.point, hit.normal);
    }
  }
  // Read again instead of reusing now, because a contact may have put the arrow back at the hit
  // point.
  lastPos = transform()->position();
}

void BulletInGame::OnTriggerEnter(Collider* other) {
  if (!didShoot || !other || !LayerMask::Contains(triggerLayerMask, other->gameObject()->layer())) return;
  HandleContact(Road::Trigger, other, transform()->position(), -transform()->forward());
}

void BulletInGame::OnCollisionEnter(const Collision& collision) {
  if (!didShoot || !collision.collider || !collision.gameObject) return;
  if (!LayerMask::Contains(collisionLayerMask, collision.gameObject->layer())) return;
  // A contact more than 0.5 behind the arrow lies on something it has passed already. Measured at
  // the contact point (a wide target's origin may lie far behind its face) and in world units
  // along the flight axis, so the test does not grow with the arrow's scale.
  const Vector3 touchedAt =
      collision.contacts.empty() ? collision.transform->position() : collision.contacts.front().point;
  // For an arrow at z = 10 flying along +z, a contact at 9.6 gives -0.4 and counts, while one at
  // 9.3 gives -0.7 and is dropped.
  if (Vector3::Dot(touchedAt - transform()->position(), transform()->forward()) < -0.5f) return;
  // Without contact points touchedAt is the other object's origin, so the arrow's own position is
  // reported instead.
  const Vector3 pos = collision.contacts.empty() ? transform()->position() : touchedAt;
  const Vector3 normal = collision.contacts.empty() ? -transform()->forward() : collision.contacts.front().normal;
  HandleContact(Road::Collision, collision.collider, pos, normal);
}

// Applies the hit first, then the stick, then the force on a killed enemy, and last stops or
// finishes the arrow. Several roads can report one target in the same step; the first guard lets a
// single contact through unless passThrough_ kept the arrow flying. The calls to the target may
// destroy the arrow or the enemy, which is why self and enemyRef are asked again between steps.
void BulletInGame::HandleContact(Road road, Collider* touched, Vector3 pos, Vector3 normal) {
  if (didDamage || isStuck) return;
  GameObject* other = touched->gameObject();
  // Arrows do not meet arrows: a ring is made inside its shot and a fan flies side by side.
  if (other->GetComponentInParent<BulletInGame>()) return;
  Ref<BulletInGame> self(this);
  if (rb) rb->SetInterpolation(RigidbodyInterpolation::None);

  IHittable* hittable = other->GetComponentInParent<IHittable>();
  IStickable* stickable = other->GetComponentInParent<IStickable>();
  // A trigger volume with neither contract is flown through, whereas a cast or collision against
  // plain scenery goes on and ends the arrow.
  if (!hittable && !stickable && road == Road::Trigger) return;  // neither contract: not a target

  // An enemy (an arrow target) may be destroyed by the hit: its handle tells.
  auto* enemy = dynamic_cast<IArrowTarget*>(hittable);
  if (!enemy) enemy = dynamic_cast<IArrowTarget*>(stickable);
  const Ref<Component> enemyAlive(dynamic_cast<Component*>(enemy));
  auto enemyRef = [&]() -> IArrowTarget* { return enemyAlive ? enemy : nullptr; };
  const bool wasAlive = enemy && enemy->GetCurrentCount() > 0;
  if (hittable) {
    // Trigger contacts report the arrow's own position and its back as the normal.
    const Vector3 hitNormal = road == Road::Trigger ? -transform()->forward() : normal;
    hittable->Hit(bulletTemplate_, pos, hitNormal);
    if (!self) return;  // the target destroyed the arrow
  }
  // True when this contact took the count from above zero to zero or less. A target that was
  // already dead, or one destroyed outright by the hit, does not count as killed here.
  const bool killed = wasAlive && enemyRef() && enemyRef()->GetCurrentCount() <= 0;

  // The ground is the scene's: its mask is the game variables' groundLayer.
  const GameVariablesController* vars = GameVariablesController::I();
  if (!hittable && road == Road::Collision && vars && LayerMask::Contains(vars->groundLayer, other->layer()))
    ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::GroundHit, pos, Quaternion::identity(), nullptr);
  // After a solid contact the arrow must not push what it touched; the next init restores the
  // recorded trigger state.
  if (road == Road::Collision) {
    for (const Ref<Collider>& c : cols)
      if (c) c->SetIsTrigger(true);
  }

  if (stickable && self) {
    // Set for an enemy this arrow killed that takes no force on death. StickTo then hands the
    // arrow over with AddArrow and skips the ordinary Stick call.
    const bool keepWithEnemy = road != Road::Trigger && killed && enemyRef() && !enemyRef()->ArrowApplyForceOnDeath();
    StickTo(road, stickable, touched, pos, normal, keepWithEnemy, enemyRef());
    if (!self) return;
  }
  if (road != Road::Trigger && killed && enemyRef()) {
    // Read while the body still has its velocity, which StopDead zeroes further down.
    const Vector3 flight = GetVelocityDirection();
    enemyRef()->DeathForce(attachedRb.get(), flight, pos);
    if (enemyRef() && self) enemyRef()->StickyArrows(this, flight);
  }
  if (!self) return;
  // Applied after sticking, because parenting with the world pose kept recomputes the local scale.
  if (road != Road::Trigger && enemyRef()) transform()->SetLocalScale(transform()->localScale() * enemyRef()->StickArrowScale());

  // Used up by one contact: the arrow flies on from this target, and the next one counts in full.
  if (passThrough_) {
    passThrough_ = false;
    return;
  }
  // A stuck arrow is halted and stays until its lifetime runs out in Update; an arrow that did not
  // stick is finished now.
  if (isStuck || didDamage)
    StopDead();
  else
    Finish(true);
}

void BulletInGame::StickTo(Road road, IStickable* stickable, Collider* touched, Vector3 pos, Vector3 normal,
                           bool keepWithEnemy, IArrowTarget* enemy) {
  Ref<BulletInGame> self(this);
  // Set before the callbacks and the target run, so a contact they cause is turned away by
  // HandleContact.
  isStuck = true;
  const IStickable::StickType type = stickable->GetStickType();
  attachedRb = Ref<Rigidbody>(touched->attachedRigidbody());
  aliveTime = 0.f;
  lifetime = stickable->GetBulletLifetime();
  scaleDownOnDestroy = stickable->ScaleDownOnDestroy();
  if (stickable->RunsStickCallbacks()) onStick.Invoke();
  if (!self) return;
  if (visual) visual->Stick();
  SetCollidersEnabled(false);

  if (type == IStickable::StickType::Parent) {
    // The rigidbody's transform is preferred to the collider's, so the arrow follows the body it
    // struck even when the collider sits on a child.
    Transform* host = attachedRb ? attachedRb->transform() : touched->transform();
    // A trigger contact carries no surface point, so that arrow stays where it is.
    if (road != Road::Trigger) transform()->SetPosition(pos);
    transform()->SetParent(host, true);
    if (road != Road::Collision || gameObject()->activeInHierarchy()) {
      sliding_ = arrowParent.get() != nullptr;
      slideTimer_ = 0.f;
      if (arrowParent) slideFrom_ = arrowParent->localPosition();
    }
  } else {
    // The other stick types end the arrow here, yet the target is still told about it below; with
    // a host for the delay, the body is not pooled until later.
    Finish(true);
  }

  if (keepWithEnemy && enemy) {
    enemy->AddArrow(this);
    return;
  }
  // The trigger road reports the body's position and the reverse of the flight.
  if (road == Road::Trigger) {
    const Vector3 at = rb ? rb->position() : transform()->position();
    stickable->Stick(this, attachedRb.get(), at, -GetVelocityDirection());
  } else {
    stickable->Stick(this, attachedRb.get(), pos, normal);
  }
}

}  // namespace quiver

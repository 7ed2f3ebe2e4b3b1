/*
 * Runs a bow's load, draw, hold, loose and return as one normalised cycle: globalLerp is the
 * position, shootState the phase, and the current cooldown decides how fast the position moves and
 * how the cycle is divided. PressingRoutine recomputes the shares each frame and calls Step, which
 * pauses, moves the arrow holder and string, or hands over to Loose. Loose records the holder's
 * pose before Shoot and the string's snap-back, so the return can start from there. LateUpdate
 * turns the equipped bow and redraws its string afterwards. ClimaxArrowRoutine drives the same
 * position, phase and stretch fields through its own loop, with a growing arrow count.
 */
#include "game/runner/PlayerGun.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "core/camera/ZMoveBump.h"
#include "core/mechanics/ScalingUp.h"
#include "core/sound/SoundModule.h"
#include "core/ui/InputController.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/common/GameVariablesController.h"
#include "game/runner/ArrowHoldingHand.h"
#include "game/runner/BowSack.h"
#include "game/runner/FollowerClimaxNumerator.h"
#include "game/runner/PlayerGunAnimation.h"
#include "game/runner/RunnerState.h"
#include "game/runner/GunChanger.h"
#include "game/runner/MagazineController.h"
#include "game/runner/MultipleShootController.h"
#include "game/runner/PlayerShooter.h"

using namespace engine;

namespace quiver {

namespace {

// Serves both as the smallest usable squared length of a vector and as the share below which a
// phase counts as having no duration.
constexpr float kEps = Mathf::Epsilon;
constexpr float kMinCooldown = 0.005f;  // no cycle is shorter, whatever the range says

bool InFPS() { return runner::InState(runner::State::FPS); }

// Without a PlayerShooter there is no multiple-boss fight, so the regular automatic loose applies.
bool MultipleBossActive() {
  PlayerShooter* shooter = PlayerShooter::I();
  return shooter && shooter->multipleBossActive;
}

// A missing GunChanger counts as ready; otherwise a scene without one would hold every draw
// forever.
bool AllGunsReady() {
  GunChanger* changer = GunChanger::I();
  return !changer || changer->AllGunsReady;
}

// Projection of v onto axis; zero for a degenerate axis.
Vector3 ProjectOn(Vector3 v, Vector3 axis) {
  return axis.sqrMagnitude() < kEps ? Vector3::zero() : Vector3::Project(v, axis);
}


bool FingerDown() {
  InputController* input = InputController::I();
  return input && !input->Fingers().empty();
}

}  // namespace

// Hands stay hidden until an equip shows them. A bow created in the shooting phase gets its cycle
// at once, without waiting for a finger.
void PlayerGun::Awake() {
  Instance = Ref<PlayerGun>(this);
  if (elObj) {
    // The active state has to be read before the object is switched off, because ShowRunObjects
    // later uses it to decide whether the object may come back.
    elActive = elObj->activeSelf();
    elObj->SetActive(false);
  }
  // Taken before the merge scale is applied below, so GetStretchDistance measures later scaling
  // against the scale the bow was created with.
  startXScale = transform()->localScale().x;
  const runner::State state = runner::CurrentState();
  if (state == runner::State::Merge || state == runner::State::MergeToCollect) {
    transform()->SetLocalPosition(localPosMerge);
    transform()->SetLocalRotation(Quaternion::Euler(localRotMerge));
    transform()->SetLocalScale(localScaleMerge);
  }
  if (FingerDown()) StartPressing();
  if (leftHand) leftHand->gameObject()->SetActive(false);
  if (rightHand) rightHand->gameObject()->SetActive(false);
  if (state == runner::State::FPS) StartPressingRoutine();
}

void PlayerGun::HandsSpawned() {
  if (leftHand) leftHand->ArrowsSpawned();
  if (rightHand) rightHand->ArrowsSpawned();
}

void PlayerGun::HandsShoot() {
  if (leftHand) leftHand->Shoot();
  if (rightHand) rightHand->Shoot();
}

// Leaving the level-end pose brings back elObj only if it was active at creation; the other
// objects are shown regardless of their earlier state.
void PlayerGun::ShowRunObjects(bool endGame) {
  if (elObj) elObj->SetActive(!endGame && elActive);
  for (const Ref<GameObject>& o : endGameClosedObjs)
    if (o) o->SetActive(!endGame);
  if (shadowObj) shadowObj->SetActive(!endGame);
}

// The running move is stopped first, since two moves would write the same local pose on every
// frame. The offset shifts the position only, not the rotation or scale.
void PlayerGun::StartEquipMove(bool endGame, Vector3 newOffset) {
  StopRoutine(equipRoutine_);
  equipRoutine_ = endGame ? StartRoutine(EquipMove(Ref<PlayerGun>(this), localPosEndGame + newOffset, localRotEndGame,
                                                   localScaleEndGame), "PlayerGun equip")
                          : StartRoutine(EquipMove(Ref<PlayerGun>(this), localPosInGame + newOffset, localRotInGame,
                                                   localScaleInGame), "PlayerGun equip");
}

// Blends from whatever pose the bow has when the move starts, so an interrupted move continues
// without a jump. With a duration of 0.5 s, 0.25 s elapsed gives k = 0.5, which the equip curve
// then reshapes.
Routine PlayerGun::EquipMove(Ref<PlayerGun> self, Vector3 pos, Quaternion rot, Vector3 scale) {
  Transform* t = self->transform();
  const Vector3 pos0 = t->localPosition();
  const Quaternion rot0 = t->localRotation();
  const Vector3 scale0 = t->localScale();
  GunChanger* changer = GunChanger::I();
  const float duration = changer ? changer->inGameEquipDuration : 0.5f;
  for (float elapsed = 0.f; elapsed <= duration; elapsed += Time::deltaTime()) {
    // A zero duration still makes one pass, with k = 1, instead of dividing by zero.
    const float k = duration > 0.f ? elapsed / duration : 1.f;
    const float a = changer ? changer->inGameEquipCurve.Evaluate(k) : k;
    t->SetLocalPosition(Vector3::Lerp(pos0, pos, a));
    t->SetLocalScale(Vector3::Lerp(scale0, scale, a));
    t->SetLocalRotation(Quaternion::Slerp(rot0, rot, a));
    co_await WaitForEndOfFrame{};
    // The bow may be gone after a wait, so the reference is tested before the transform is touched
    // again.
    if (!self) co_return;
  }
  // The last pass of the loop usually falls short of the full duration, and the curve need not end
  // at 1, so the exact pose is set here.
  t->SetLocalPosition(pos);
  t->SetLocalRotation(rot);
  t->SetLocalScale(scale);
}

// Leaves isEquipped and the shot cycle untouched: LateUpdate does not start working for this bow
// until GunEquipped has run.
void PlayerGun::GunPreEquiped(bool endGame, Vector3 newOffset, float delay) {
  (void)delay;
  if (leftHand) leftHand->gameObject()->SetActive(true);
  if (rightHand) rightHand->gameObject()->SetActive(true);
  ShowRunObjects(endGame);
  StartEquipMove(endGame, newOffset);
  globalLerp = 0.f;
}

// The cycle is started while shooting is blocked, so the fan can be loaded and carried to the
// string, but the draw waits for canShoot.
void PlayerGun::GunEquipped(bool endGame, Vector3 newOffset, float delay) {
  StartPressingRoutine();
  canShoot = false;
  Ref<PlayerGun> self(this);
  // Runs after the delay, by which time the finger may have been lifted or the bow removed.
  // Without the StopPressing call a bow equipped under a finger that has since gone up would go on
  // drawing.
  auto allow = [self] {
    if (!self) return;
    self->canShoot = true;
    if (!FingerDown()) self->StopPressing();
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(0.2f, allow);
  else
    allow();
  if (delay > 0.f && scaleUp) {
    scaleUp->SetDelay(delay);
    scaleUp->ActivateRespawnEffect(transform(), [self] {
      if (self) self->canShoot = true;
    });
  }
  if (leftHand) leftHand->gameObject()->SetActive(true);
  if (rightHand) rightHand->gameObject()->SetActive(true);
  isEquipped = true;
  // A level-end equip keeps the fire rate gathered in the run; a run equip resets it to the
  // starting level.
  if (!endGame) CurrentFireRatePercentage = startFireRatePercentage;
  ShowRunObjects(endGame);
  // The shared range is copied at this moment, so a later change in PlayerShooter reaches this bow
  // at its next equip.
  if (isFireRateGlobal)
    if (PlayerShooter* shooter = PlayerShooter::I()) minMaxFireRateCooldownRange = shooter->minMaxFireRateCooldownRangeGlobal;
  StartEquipMove(endGame, newOffset);
  globalLerp = 0.f;
  if (FingerDown()) StartPressing();
}

// The stored level is only the input of the shared curve. Without a PlayerShooter the level itself
// is the percentage.
float PlayerGun::GetCurrentFireRatePercentage() const {
  PlayerShooter* shooter = PlayerShooter::I();
  return shooter ? shooter->fireRateIncreaseCurveGlobal.Evaluate(CurrentFireRatePercentage) : CurrentFireRatePercentage;
}

float PlayerGun::GetCurrentFireRateCooldown() const {
  const float p = Mathf::Clamp01(GetCurrentFireRatePercentage());
  const Vector2 range = minMaxFireRateCooldownRange;
  return std::max(range.x + (range.y - range.x) * p, kMinCooldown);
}

// The counter rises even when the level is already at its limit and the clamp leaves it unchanged.
void PlayerGun::FireRateCollect(float amount) {
  ++fireRateChanges;
  CurrentFireRatePercentage = Mathf::Clamp01(CurrentFireRatePercentage + amount);
}

// The fractions satisfy b + r + o = 1, so the return ends exactly at the end of the cycle. With
// the default settings and c = 0.45, each k is 0.5: t = 0.1, r = 0.05, o = 0.15 and b = 0.8, which
// puts the loose at 0.85. At c = 0.3 the three shares are 0 and the draw takes the whole cycle.
PlayerGun::Shares PlayerGun::ComputeShares(float c) const {
  // k: how far the cooldown lies between a phase's threshold and the slow end of the range. A
  // slow end at the threshold counts every cooldown above it as the slow end.
  auto k = [this, c](float threshold) {
    const float span = SlowEnd() - threshold;
    return span > 0.f ? Mathf::Clamp01((c - threshold) / span) : 1.f;
  };
  Shares s;
  s.t = c <= sackStartToStringMaxFireRate ? 0.f : sackStartToStringCooldownPercentage * k(sackStartToStringMaxFireRate);
  s.r = c <= sackWaitShootMaxFireRate ? 0.f : sackWaitShootCooldownPercentage * k(sackWaitShootMaxFireRate);
  // Unlike the other two shares, this one starts at 0.1 just above its threshold and grows from
  // there, so a return that exists at all has a visible length.
  s.o = c <= sackAfterShootMaxFireRate
            ? 0.f
            : 0.1f + (sackAfterShootCooldownPercentage - 0.1f) * k(sackAfterShootMaxFireRate);
  // b is a position, not a length: the draw gets whatever the other three phases leave, and starts
  // after t.
  s.b = s.t + (1.f - (s.t + s.r + s.o));
  return s;
}

// In the shooting phase the cycle routine is restarted but the loaded fan is kept. In other phases
// this only raises the flag, which the running cycle reads in its next Step.
void PlayerGun::StartPressing() {
  IsPressing = true;
  if (anim) anim->StartPressing();
  if (InFPS()) {
    StopRoutine(pressingRoutine_);
    pressingRoutine_ = StartRoutine(PressingRoutine(Ref<PlayerGun>(this)), "PlayerGun cycle");
  }
}

// In a multiple-boss fight lifting the finger is the trigger. It works only after the draw is
// complete; a release during the draw merely pauses it.
void PlayerGun::StopPressing() {
  IsPressing = false;
  // A multiple-boss shot still in the air locks the next one: without the lock every release
  // would loose another set of rings.
  if (MultipleBossActive() && shootState == BowShootState::WaitToShoot && !multipleExist) Loose();
}

// Clearing didSpawnArrows makes the next Step load a new fan, whatever phase the kept position
// falls into.
void PlayerGun::StartPressingRoutine() {
  if (sack) sack->DestroyAllBullets();
  didSpawnArrows = false;
  StopRoutine(pressingRoutine_);
  pressingRoutine_ = StartRoutine(PressingRoutine(Ref<PlayerGun>(this)), "PlayerGun cycle");
}

// The handle is emptied after the stop and no new routine takes its place, so the bow stays
// unloaded until something starts the cycle again.
void PlayerGun::PrePressingRoutine() {
  if (sack) sack->DestroyAllBullets();
  didSpawnArrows = false;
  StopRoutine(pressingRoutine_);
  pressingRoutine_ = RoutineHandle{};
}

Routine PlayerGun::PressingRoutine(Ref<PlayerGun> self) {
  self->shares_ = self->ComputeShares(self->GetCurrentFireRateCooldown());
  self->sackWaitThreshold = self->shares_.b + self->shares_.r;
  // Zero offsets keep the holder at its rest point if the cycle resumes in the return phase, where
  // no loose has recorded a pose for this run of the routine.
  self->firstPosOffsetToSackStart = Vector3::zero();
  self->firstRotOffsetToSackStart = Quaternion::identity();
  const Shares& s = self->shares_;
  if (self->globalLerp <= s.t)
    self->shootState = BowShootState::SackStartToString;
  else if (self->globalLerp <= s.b)
    self->shootState = BowShootState::SackStringToStretch;
  else if (self->globalLerp <= s.b + s.r)
    self->shootState = BowShootState::WaitToShoot;
  else
    self->shootState = BowShootState::WaitAfterShoot;
  bool advancing = self->Step();
  while (true) {
    co_await WaitForEndOfFrame{};
    if (!self) co_return;
    // Time counts only if the previous step was moving, so a pause for the finger or for other
    // bows adds nothing to the position. At a cooldown of 0.35 s, a frame of 0.035 s advances it
    // by 0.1.
    if (advancing) self->globalLerp += Time::deltaTime() / self->GetCurrentFireRateCooldown();
    // Recomputed each frame, so a fire-rate change in mid-cycle moves the phase borders as well as
    // the speed.
    self->shares_ = self->ComputeShares(self->GetCurrentFireRateCooldown());
    self->sackWaitThreshold = self->shares_.b + self->shares_.r;
    advancing = self->Step();
  }
}

// The flag is set even when there is no sack, otherwise Step would retry on every frame. Old
// bullets are removed before the new entry is assigned, and the hands are told once the fan has
// been spawned.
void PlayerGun::LoadFan() {
  didSpawnArrows = true;
  if (!sack) return;
  sack->DestroyAllBullets();
  MagazineController* magazine = MagazineController::I();
  std::shared_ptr<BulletInMagazine> entry;
  if (magazine) entry = isRock ? magazine->rock : magazine->GetBullet(0);
  sack->AssignBulletInMagazine(entry);
  sack->SpawnStart();
  HandsSpawned();
}

// Splits the way to the string into the target's forward, up and right parts, each with its own
// curve, which bends the path. When the three curves reach 1 the parts add up to the full distance
// and the holder lands on the target. Both ends are read anew on each call, so the path follows a
// moving bow.
void PlayerGun::MoveSackToString(float k) {
  BowSack* holder = sack.get();
  if (!holder || !sackStartPos || !sackStringTarget) return;
  const Vector3 start = sackStartPos->position();
  const Vector3 v = sackStringTarget->position() - start;
  GunChanger* changer = GunChanger::I();
  const float z = changer ? changer->sackStartToTargetZ.Evaluate(k) : k;
  const float y = changer ? changer->sackStartToTargetY.Evaluate(k) : k;
  const float x = changer ? changer->sackStartToTargetX.Evaluate(k) : k;
  holder->transform()->SetPosition(start + ProjectOn(v, sackStringTarget->forward()) * z +
                                   ProjectOn(v, sackStringTarget->up()) * y + ProjectOn(v, sackStringTarget->right()) * x);
  holder->transform()->SetRotation(Quaternion::Slerp(sackStartPos->rotation(), sackStringTarget->rotation(), k));
}

// The position offset is in world space, while the rotation offset is relative to the rest point.
// Multiplying the rest rotation by it, as the return does, gives back the holder's rotation at the
// loose.
void PlayerGun::RecordSackOffsets() {
  if (!sack || !sackStartPos) return;
  firstPosOffsetToSackStart = sack->transform()->position() - sackStartPos->position();
  firstRotOffsetToSackStart = Quaternion::Inverse(sackStartPos->rotation()) * sack->transform()->rotation();
}

// At a phase border the position is set to the border itself and false is returned, so any
// overshoot is dropped and the next phase starts at its exact beginning one frame later.
bool PlayerGun::Step() {
  if (!didSpawnArrows) LoadFan();
  const Shares s = shares_;
  BowSack* holder = sack.get();
  switch (shootState) {
    case BowShootState::SackStartToString: {
      // With no travel share the holder is not moved along the path; following the string target
      // takes it over directly.
      if (s.t > kEps) MoveSackToString(Mathf::Clamp01(globalLerp / s.t));
      if (globalLerp >= s.t || s.t <= kEps) {
        globalLerp = s.t;
        shootState = BowShootState::SackStringToStretch;
        currentStretchAmount = 0.f;
        // The tips are placed and the stretch is zeroed before the centre update, which moves the
        // string target that the holder is about to follow.
        UpdateLineRendererTips();
        UpdateLineRendererCenter();
        if (holder) {
          holder->StartFollowStringTarget(sackStringTarget.get());
          holder->SetStretchPercentage(0.f);
        }
        return false;
      }
      return true;
    }
    case BowShootState::SackStringToStretch: {
      // Lifting the finger freezes the draw where it is. The position is kept, so pressing again
      // continues from the same stretch.
      if (!(canShoot && AllGunsReady() && IsPressing)) return false;
      const float span = s.b - s.t;
      const float k = span > kEps ? Mathf::Clamp01((globalLerp - s.t) / span) : 1.f;
      currentStretchAmount = sackStringToFullyStretchedCurve.Evaluate(k);
      UpdateLineRendererCenter();
      if (holder) holder->SetStretchPercentage(currentStretchAmount);
      if (globalLerp >= s.b) {
        globalLerp = s.b;
        shootState = BowShootState::WaitToShoot;
        // The stretch curve need not end at 1, so full draw is set explicitly before the hold.
        currentStretchAmount = 1.f;
        UpdateLineRendererCenter();
        if (holder) holder->SetStretchPercentage(1.f);
        return false;
      }
      return true;
    }
    case BowShootState::WaitToShoot: {
      // A multiple-boss shot in the shooting phase is not loosed from here: the bow holds at full
      // draw until StopPressing fires it.
      if (multipleExist || (MultipleBossActive() && InFPS()) || !canShoot || !AllGunsReady() || !IsPressing)
        return false;
      if (globalLerp >= sackWaitThreshold || s.r <= kEps) {
        Loose();
        return false;
      }
      return true;
    }
    // Needs neither finger nor canShoot, so once arrows are away the holder comes back even after
    // a release. With the loose at 0.85 and a return share of 0.15, a position of 0.925 gives k =
    // 0.5.
    case BowShootState::WaitAfterShoot: {
      const float k = s.o > kEps ? Mathf::Clamp01((globalLerp - sackWaitThreshold) / s.o) : 1.f;
      const float e = Mathf::Clamp01(sackAfterShootToStartCurve.Evaluate(k));
      if (holder && sackStartPos) {
        const Vector3 rest = sackStartPos->position();
        const Quaternion restRot = sackStartPos->rotation();
        holder->transform()->SetPosition(Vector3::Lerp(rest + firstPosOffsetToSackStart, rest, e));
        holder->transform()->SetRotation(Quaternion::Slerp(restRot * firstRotOffsetToSackStart, restRot, e));
      }
      if (s.o <= kEps || globalLerp >= 1.f - kEps) {
        globalLerp = 0.f;
        shootState = BowShootState::SackStartToString;
        // Makes the next Step load a fan. The snap-back is stopped just after, since it could
        // otherwise overwrite the stretch of the new cycle.
        didSpawnArrows = false;
        StopRoutine(stringRoutine_);
        currentStretchAmount = 0.f;
        UpdateLineRendererCenter();
        return false;
      }
      return true;
    }
  }
  return false;
}

// Position and phase change before anything is fired, and the holder's pose is recorded while it
// is still at the drawn string. The snap-back comes last, after the arrows have been sent off.
void PlayerGun::Loose() {
  globalLerp = sackWaitThreshold;
  shootState = BowShootState::WaitAfterShoot;
  RecordSackOffsets();
  Shoot();
  ReleaseString();
}

void PlayerGun::Shoot() {
  const bool multipleBoss = MultipleBossActive() && InFPS();
  GunChanger* changer = GunChanger::I();
  if (multipleBoss) {
    // The lock is set before the arrows leave. The timed routine below is the fallback that opens
    // it if no arrow reports a stick; a first stick cancels that timer through MultipleStick.
    multipleExist = true;
    StopRoutine(multipleRoutine_);
    const float wait = changer ? changer->multipleBossCannotStickDelay : 5.f;
    multipleRoutine_ = StartRoutine(
        [](Ref<PlayerGun> self, float seconds) -> Routine {
          co_await WaitForSeconds{seconds};
          if (self) self->multipleExist = false;
        }(Ref<PlayerGun>(this), wait),
        "PlayerGun multiple clear");
  }
  if (sack) {
    std::function<void()> onStick;
    if (multipleBoss) {
      // The callback holds a reference and tests it, because arrows can stick after the bow has
      // been removed.
      Ref<PlayerGun> self(this);
      onStick = [self] {
        if (self) self->MultipleStick();
      };
    }
    sack->ShootAllBullets(multipleBoss, onStick);
  }
  HandsShoot();
  if (MagazineController* magazine = MagazineController::I()) magazine->SuccessfulShot();
  if (PlayerShooter* shooter = PlayerShooter::I()) shooter->SuccessfulShot();
  if (anim) anim->Shoot();
  if (ZMoveBump* kick = (InFPS() ? shootZMoveBumpFPS : shootZMoveBump).get()) kick->DoZBump();
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::BowRelease, 1.f);
}

// Each stick cancels the pending unlock and starts a new one, so the delay counts from the last
// arrow. With a delay of 2 s, sticks at 0 and 0.5 s unlock the bow at 2.5 s. Without a host for
// delayed calls the lock opens at once.
void PlayerGun::MultipleStick() {
  StopRoutine(multipleRoutine_);
  UtilityRoutines* host = UtilityRoutines::I();
  if (host) host->StopRoutine(multipleStickCall_);
  if (!host) {
    multipleExist = false;
    return;
  }
  GunChanger* changer = GunChanger::I();
  Ref<PlayerGun> self(this);
  multipleStickCall_ = host->DelayedCall(changer ? changer->multipleBossAfterDelay : 2.f, [self] {
    if (self) self->multipleExist = false;
  });
}

// Only picks the point; LateUpdate does the turning, and replaces the point with the bow's own
// heading unless the finger is down in the shooting phase.
void PlayerGun::Aim() {
  Transform* parent = gunParent ? gunParent.get() : transform();
  Vector3 target;
  if (InFPS()) {
    PlayerShooter* shooter = PlayerShooter::I();
    LastRay = shooter ? shooter->GetRayFromCrosshair() : Ray(parent->position(), parent->forward());
    target = LastRay.GetPoint(shooter ? shooter->aimDistance : 100.f);
    // A target on top of the bow gives no direction, so a point straight ahead stands in for it.
    if ((target - parent->position()).sqrMagnitude() < kEps) target = parent->position() + parent->forward();
  } else {
    target = parent->position() + Vector3::forward();
  }
  gunLookTargetPoint = target;
}

// Scales the draw with the bow: a starting scale of 0.5, a present scale of 1 and a distance of 2
// give 1 / 0.5 * 2 = 4. A starting scale of zero is taken as 1 to avoid the division.
float PlayerGun::GetStretchDistance() const {
  const float scale0 = startXScale != 0.f ? startXScale : 1.f;
  return transform()->localScale().x / scale0 * bowStringStretchDistance;
}

void PlayerGun::UpdateLineRendererTips() {
  if (!bowString || !leftBowStringPos || !rightBowStringPos) return;
  if (bowString->positionCount() < 3) bowString->SetPositionCount(3);
  bowString->SetPosition(0, leftBowStringPos->position());
  bowString->SetPosition(2, rightBowStringPos->position());
}

// Pulls the middle of the string back from the midpoint of the tips, against their averaged
// forward direction, in proportion to the current stretch. The string target moves along even when
// there is no line to draw, because the holder depends on it.
void PlayerGun::UpdateLineRendererCenter() {
  if (leftBowStringPos && rightBowStringPos) {
    const Vector3 mid = (leftBowStringPos->position() + rightBowStringPos->position()) * 0.5f;
    const Vector3 back = -((leftBowStringPos->forward() + rightBowStringPos->forward()) * 0.5f);
    const Vector3 draw = mid + back * GetStretchDistance() * currentStretchAmount;
    if (bowString) {
      if (bowString->positionCount() < 3) bowString->SetPositionCount(3);
      bowString->SetPosition(1, draw);
    }
    if (sackStringTarget) {
      sackStringTarget->SetPosition(draw);
      sackStringTarget->SetEulerAngles((leftBowStringPos->eulerAngles() + rightBowStringPos->eulerAngles()) * 0.5f);
    }
  }
  if (bowStretchScaleTarget)
    bowStretchScaleTarget->SetLocalScale(
        bowStretchScaleMinStretch + (bowStretchScaleMaxStretch - bowStretchScaleMinStretch) *
                                        Mathf::Clamp01(bowStretchScaleCurve.Evaluate(currentStretchAmount)));
}

void PlayerGun::DebugStretchChanged() {
  currentStretchAmount = debugStretchAmount;
  UpdateLineRendererTips();
  UpdateLineRendererCenter();
  // The holder is placed last, after the centre update has moved the string target to the debug
  // stretch.
  if (sack && sackStringTarget) sack->transform()->SetPosition(sackStringTarget->position());
}

void PlayerGun::ReleaseString() {
  StopRoutine(stringRoutine_);
  stringRoutine_ = StartRoutine(StringRelease(Ref<PlayerGun>(this)), "PlayerGun string release");
}

// Plays the stretch from drawn to slack over a share of the cooldown: 0.1 of 0.35 s is 0.035 s.
// The span is read each frame, so a new fire rate changes the remaining speed.
Routine PlayerGun::StringRelease(Ref<PlayerGun> self) {
  float l = 0.f;
  self->currentStretchAmount = 1.f - self->sackAfterShootStringReleaseCurve.Evaluate(0.f);
  self->UpdateLineRendererCenter();
  while (true) {
    co_await WaitForEndOfFrame{};
    if (!self) co_return;
    const float span = self->GetCurrentFireRateCooldown() * self->sackAfterShootStringReleasePercentage;
    // A span of zero adds 2, which exceeds 1 and ends the release on this frame.
    l += span > 0.f ? Time::deltaTime() / span : 2.f;
    if (l > 1.f) break;
    self->currentStretchAmount = 1.f - self->sackAfterShootStringReleaseCurve.Evaluate(l);
    self->UpdateLineRendererCenter();
  }
  self->currentStretchAmount = 0.f;
  self->UpdateLineRendererCenter();
}

void PlayerGun::LateUpdate() {
  if (!isEquipped) return;
  const runner::State state = runner::CurrentState();
  GameVariablesController* vars = GameVariablesController::I();
  if ((state == runner::State::MergeToCollect || state == runner::State::CollectToRunner) && shadowObj && vars) {
    // The shadow lies slightly above the hit point on the ground layer. If the ray finds no
    // ground, it stays where it was.
    RaycastHit hit;
    if (Physics::Raycast(transform()->position(), Vector3::down(), hit, Physics::kInfinity, vars->groundLayer))
      shadowObj->transform()->SetPosition(hit.point + Vector3::up() * 0.02f + shadowOffset);
  }
  if (isRock && anim) {
    // The animation speeds up as the cycle shortens: a slow end of 0.6 s and a current cooldown of
    // 0.35 s give a speed of about 1.71.
    const float c = GetCurrentFireRateCooldown();
    anim->SetSpeed(c > 0.f ? minMaxFireRateCooldownRange.x / c : 1.f);
  }
  Transform* parent = gunParent ? gunParent.get() : transform();
  const bool aiming = state == runner::State::FPS && IsPressing;
  // Looking along its own forward keeps the bow's heading when it is not aiming, while the
  // rotation built below still levels its roll against world up.
  if (!aiming) gunLookTargetPoint = parent->position() + parent->forward();
  const Vector3 to = gunLookTargetPoint - parent->position();
  const Vector3 dir = to.magnitude() <= 0.00001f ? Vector3::zero() : to.normalized();
  if (dir != Vector3::zero()) {
    const Quaternion look = Quaternion::LookRotation(dir, Vector3::up());
    if (state == runner::State::FPS) {
      const float speed = vars ? vars->gunRotationSpeed : 50.f;
      // The exponential makes the turn independent of the frame rate: speed 50 and a frame of 0.02
      // s cover 1 - e^-1, about 63 percent of the remaining angle. A negative speed turns at once.
      const float k = speed < 0.f ? 1.f : 1.f - std::exp(-speed * Time::deltaTime());
      parent->SetRotation(Quaternion::Slerp(parent->rotation(), look, k));
    } else {
      parent->SetRotation(look);
    }
  }
  UpdateLineRendererTips();
  UpdateLineRendererCenter();
}

// Releases the draw that ClimaxArrowRoutine is holding back. The number is stored here, but the
// size of the volley comes from the count given to ClimaxEndShot.
void PlayerGun::ClimaxMultiplierCame(int32_t multiplier) {
  climaxMultiplierCame = true;
  climaxMultiplier = multiplier;
  didSpawnArrows = true;
  HandsSpawned();
}

// Clearing canShoot blocks the draw and hold phases of Step; the climax routine does not consult
// it and sets it again when it ends.
void PlayerGun::ClimaxEndShot(int32_t arrowCount, float postShootWait, std::function<void()> postShootCallback) {
  canShoot = false;
  StopRoutine(climaxRoutine_);
  climaxRoutine_ = StartRoutine(ClimaxArrowRoutine(Ref<PlayerGun>(this), arrowCount, postShootWait,
                                                   std::move(postShootCallback)),
                                "PlayerGun climax volley");
}

Routine PlayerGun::ClimaxArrowRoutine(Ref<PlayerGun> self, int32_t multiplier, float postShootWait,
                                      std::function<void()> postShootCallback) {
  GameVariablesController* vars = GameVariablesController::I();
  self->waitingForClimaxShoot = true;
  Shares s = self->ComputeShares(self->GetCurrentFireRateCooldown());
  s.t = vars ? vars->climaxStartToStringDuration : s.t;
  s.b = 1.f - s.r - s.o;
  if (s.b < s.t) s.b = s.t;  // a travel share past the draw end leaves no draw to run
  self->sackWaitThreshold = 1.f - s.o;
  self->firstPosOffsetToSackStart = Vector3::zero();
  self->firstRotOffsetToSackStart = Quaternion::identity();
  self->globalLerp = 0.f;
  self->shootState = BowShootState::SackStartToString;
  // Cleared at the start, so a landing reported before this point does not release the draw of
  // this volley.
  self->climaxMultiplierCame = false;
  self->multiplicationWaiting = true;
  FollowerClimaxNumerator* sign = FollowerClimaxNumerator::Instance.get();
  const float drawPeriod = sign ? sign->climaxFireRateCooldown : 1.f;
  MultipleShootController* multiple = MultipleShootController::I();
  // Both factors are at least 1, so the volley cannot shrink or vanish. Three arrows per shot and
  // a multiplier of 4 give 3 growing to 12.
  const int32_t arrowCount0 = std::max(multiple ? multiple->currentArrowCount : 1, 1);
  const int32_t arrowCount1 = arrowCount0 * std::max(multiplier, 1);
  bool first = true;
  bool advanced = false;
  bool afterDraw = false;
  while (true) {
    if (!first) {
      co_await WaitForEndOfFrame{};
      if (!self) co_return;
      // The draw runs on its own period, taken from the climax sign at the start, while the other
      // phases use the bow's cooldown. Both flags still describe the previous pass here and are
      // reset below.
      if (advanced) self->globalLerp += Time::deltaTime() / (afterDraw ? drawPeriod : self->GetCurrentFireRateCooldown());
      const float t0 = s.t;
      s = self->ComputeShares(self->GetCurrentFireRateCooldown());
      (void)t0;
      self->sackWaitThreshold = 1.f - s.o;
    }
    first = false;
    advanced = afterDraw = false;
    // The loose cleared this flag one pass earlier. The callback runs before shooting is allowed
    // again, and it is called without testing the bow, which only canShoot needs.
    if (!self->waitingForClimaxShoot) {
      co_await WaitForSeconds{postShootWait};
      if (postShootCallback) postShootCallback();
      if (self) self->canShoot = true;
      co_return;
    }
    // Loads the ordinary number of arrows if no fan is on the holder yet; the extra ones are added
    // during the draw.
    if (!self->didSpawnArrows && self->sack) {
      self->didSpawnArrows = true;
      self->sack->DestroyAllBullets();
      MagazineController* magazine = MagazineController::I();
      std::shared_ptr<BulletInMagazine> entry;
      if (magazine) entry = self->isRock ? magazine->rock : magazine->GetBullet(0);
      self->sack->AssignBulletInMagazine(entry);
      self->sack->SpawnStart(arrowCount0);
      self->HandsSpawned();
    }
    if (FollowerClimaxNumerator* jumper = FollowerClimaxNumerator::Instance.get()) jumper->JumpToGun(self.get());
    BowSack* holder = self->sack.get();
    switch (self->shootState) {
      case BowShootState::SackStartToString:
        if (s.t > kEps) self->MoveSackToString(Mathf::Clamp01(self->globalLerp / s.t));
        if (self->globalLerp >= s.t || s.t <= kEps) {
          self->globalLerp = s.t;
          self->shootState = BowShootState::SackStringToStretch;
          self->currentStretchAmount = 0.f;
          self->UpdateLineRendererCenter();
          if (holder) {
            holder->StartFollowStringTarget(self->sackStringTarget.get());
            holder->SetStretchPercentage(0.f);
          }
        } else {
          advanced = true;
        }
        break;
      case BowShootState::SackStringToStretch: {
        if (!AllGunsReady()) break;
        if (!self->climaxMultiplierCame) break;  // the draw waits for the sign to land
        const float span = s.b - s.t;
        const float k = span > kEps ? Mathf::Clamp01((self->globalLerp - s.t) / span) : 1.f;
        const float draw = self->sackStringToFullyStretchedCurve.Evaluate(k);
        self->currentStretchAmount = draw;
        self->UpdateLineRendererCenter();
        if (holder) holder->SetStretchPercentage(draw);
        if (self->globalLerp >= s.b) {
          self->globalLerp = s.b;
          self->shootState = BowShootState::WaitToShoot;
          self->currentStretchAmount = 1.f;
          self->UpdateLineRendererCenter();
          if (holder) {
            holder->SetStretchPercentage(1.f);
            // Sets the exact final count, since the rounding down during the draw can leave it
            // below the target.
            holder->ChangeArrowCount(arrowCount1, false);
          }
          // Holds the multiplied fan in view before the hold phase begins. The position does not
          // move meanwhile, because advanced is still false.
          co_await WaitForSeconds{self->climaxWaitAfterArrowsMultiplied};
          if (!self) co_return;
          self->multiplicationWaiting = false;
          co_await NextFrame{};
          if (!self) co_return;
        } else {
          // The count follows the string: with 3 growing to 12, a draw of 0.5 gives 7.5, rounded
          // down to 7. The clamp keeps an overshooting curve from asking for more than the final
          // count.
          const float grown = static_cast<float>(arrowCount0) +
                              static_cast<float>(arrowCount1 - arrowCount0) * Mathf::Clamp01(draw);
          if (holder) holder->ChangeArrowCount(static_cast<int32_t>(std::floor(grown)), false);
          advanced = afterDraw = true;
        }
        break;
      }
      case BowShootState::WaitToShoot: {
        // Finger and canShoot are deliberately absent from this test, so the volley goes off by
        // itself.
        if (self->multipleExist || (MultipleBossActive() && InFPS()) || !AllGunsReady()) break;
        advanced = true;
        if (self->globalLerp >= self->sackWaitThreshold || s.r <= kEps) {
          advanced = false;
          self->globalLerp = self->sackWaitThreshold;
          self->shootState = BowShootState::WaitAfterShoot;
          self->RecordSackOffsets();
          // Trails, lifetime and speed are given to the arrows while they are still on the holder,
          // before Shoot sends them off.
          if (holder && vars) {
            if (!vars->arrowTrailTemplate.empty()) holder->AddObjectToAllBullets(vars->arrowTrailTemplate, Vector3::zero());
            holder->SetBulletLifeAndSpeed(vars->climaxBulletLifetime, vars->climaxBulletSpeed);
          }
          if (SoundModule* sound = SoundModule::Instance.get())
            sound->PlayClip(SoundModule::SoundPlayableType::StrechRelease, 1.f);
          self->Shoot();
          self->ReleaseString();
          self->waitingForClimaxShoot = false;
        }
        break;
      }
      case BowShootState::WaitAfterShoot:
        break;  // the regular cycle returns the holder
    }
  }
}

}  // namespace quiver

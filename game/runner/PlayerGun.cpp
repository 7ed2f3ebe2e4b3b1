#include "game/runner/PlayerGun.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "core/mechanics/ScalingUp.h"
#include "core/sound/SoundModule.h"
#include "core/ui/InputController.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/common/GameStates.h"
#include "game/runner/BowSack.h"
#include "game/runner/GunChanger.h"
#include "game/runner/MagazineController.h"
#include "game/runner/PlayerShooter.h"

using namespace engine;

namespace quiver {

namespace {

constexpr float kEps = Mathf::Epsilon;
constexpr float kMinCooldown = 0.005f;  // no cycle is shorter, whatever the range says

bool InFPS() {
  GameStates* states = GameStates::I();
  return states && states->CurrentState == GameStates::State::FPS;
}

bool MultipleBossActive() {
  PlayerShooter* shooter = PlayerShooter::I();
  return shooter && shooter->multipleBossActive;
}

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

void PlayerGun::Awake() {
  Instance = Ref<PlayerGun>(this);
  if (elObj) {
    elActive = elObj->activeSelf();
    elObj->SetActive(false);
  }
  GameStates* states = GameStates::I();
  const auto state = states ? states->CurrentState : GameStates::State::NONE;
  if (state == GameStates::State::Merge || state == GameStates::State::MergeToCollect) {
    transform()->SetLocalPosition(localPosMerge);
    transform()->SetLocalRotation(Quaternion::Euler(localRotMerge));
    transform()->SetLocalScale(localScaleMerge);
  }
  if (FingerDown()) StartPressing();
  if (state == GameStates::State::FPS) StartPressingRoutine();
}

void PlayerGun::ShowRunObjects(bool endGame) {
  if (elObj) elObj->SetActive(!endGame && elActive);
  for (const Ref<GameObject>& o : endGameClosedObjs)
    if (o) o->SetActive(!endGame);
  if (shadowObj) shadowObj->SetActive(!endGame);
}

void PlayerGun::StartEquipMove(bool endGame, Vector3 newOffset) {
  StopRoutine(equipRoutine_);
  equipRoutine_ = endGame ? StartRoutine(EquipMove(Ref<PlayerGun>(this), localPosEndGame + newOffset, localRotEndGame,
                                                   localScaleEndGame), "PlayerGun equip")
                          : StartRoutine(EquipMove(Ref<PlayerGun>(this), localPosInGame + newOffset, localRotInGame,
                                                   localScaleInGame), "PlayerGun equip");
}

Routine PlayerGun::EquipMove(Ref<PlayerGun> self, Vector3 pos, Quaternion rot, Vector3 scale) {
  Transform* t = self->transform();
  const Vector3 pos0 = t->localPosition();
  const Quaternion rot0 = t->localRotation();
  const Vector3 scale0 = t->localScale();
  GunChanger* changer = GunChanger::I();
  const float duration = changer ? changer->inGameEquipDuration : 0.5f;
  for (float elapsed = 0.f; elapsed <= duration; elapsed += Time::deltaTime()) {
    const float k = duration > 0.f ? elapsed / duration : 1.f;
    const float a = changer ? changer->inGameEquipCurve.Evaluate(k) : k;
    t->SetLocalPosition(Vector3::Lerp(pos0, pos, a));
    t->SetLocalScale(Vector3::Lerp(scale0, scale, a));
    t->SetLocalRotation(Quaternion::Slerp(rot0, rot, a));
    co_await WaitForEndOfFrame{};
    if (!self) co_return;
  }
  t->SetLocalPosition(pos);
  t->SetLocalRotation(rot);
  t->SetLocalScale(scale);
}

void PlayerGun::GunPreEquiped(bool endGame, Vector3 newOffset, float delay) {
  (void)delay;
  ShowRunObjects(endGame);
  StartEquipMove(endGame, newOffset);
  globalLerp = 0.f;
}

void PlayerGun::GunEquipped(bool endGame, Vector3 newOffset, float delay) {
  StartPressingRoutine();
  canShoot = false;
  Ref<PlayerGun> self(this);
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
  isEquipped = true;
  if (!endGame) CurrentFireRatePercentage = startFireRatePercentage;
  ShowRunObjects(endGame);
  if (isFireRateGlobal)
    if (PlayerShooter* shooter = PlayerShooter::I()) minMaxFireRateCooldownRange = shooter->minMaxFireRateCooldownRangeGlobal;
  StartEquipMove(endGame, newOffset);
  globalLerp = 0.f;
  if (FingerDown()) StartPressing();
}

float PlayerGun::GetCurrentFireRatePercentage() const {
  PlayerShooter* shooter = PlayerShooter::I();
  return shooter ? shooter->fireRateIncreaseCurveGlobal.Evaluate(CurrentFireRatePercentage) : CurrentFireRatePercentage;
}

float PlayerGun::GetCurrentFireRateCooldown() const {
  const float p = Mathf::Clamp01(GetCurrentFireRatePercentage());
  const Vector2 range = minMaxFireRateCooldownRange;
  return std::max(range.x + (range.y - range.x) * p, kMinCooldown);
}

void PlayerGun::FireRateCollect(float amount) {
  CurrentFireRatePercentage = Mathf::Clamp01(CurrentFireRatePercentage + amount);
}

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
  s.o = c <= sackAfterShootMaxFireRate
            ? 0.f
            : 0.1f + (sackAfterShootCooldownPercentage - 0.1f) * k(sackAfterShootMaxFireRate);
  s.b = s.t + (1.f - (s.t + s.r + s.o));
  return s;
}

void PlayerGun::StartPressing() {
  IsPressing = true;
  if (InFPS()) {
    StopRoutine(pressingRoutine_);
    pressingRoutine_ = StartRoutine(PressingRoutine(Ref<PlayerGun>(this)), "PlayerGun cycle");
  }
}

void PlayerGun::StopPressing() {
  IsPressing = false;
  if (MultipleBossActive() && shootState == BowShootState::WaitToShoot) Loose();
}

void PlayerGun::StartPressingRoutine() {
  if (sack) sack->DestroyAllBullets();
  didSpawnArrows = false;
  StopRoutine(pressingRoutine_);
  pressingRoutine_ = StartRoutine(PressingRoutine(Ref<PlayerGun>(this)), "PlayerGun cycle");
}

void PlayerGun::PrePressingRoutine() {
  if (sack) sack->DestroyAllBullets();
  didSpawnArrows = false;
  StopRoutine(pressingRoutine_);
  pressingRoutine_ = RoutineHandle{};
}

Routine PlayerGun::PressingRoutine(Ref<PlayerGun> self) {
  self->shares_ = self->ComputeShares(self->GetCurrentFireRateCooldown());
  self->sackWaitThreshold = self->shares_.b + self->shares_.r;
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
    if (advancing) self->globalLerp += Time::deltaTime() / self->GetCurrentFireRateCooldown();
    self->shares_ = self->ComputeShares(self->GetCurrentFireRateCooldown());
    self->sackWaitThreshold = self->shares_.b + self->shares_.r;
    advancing = self->Step();
  }
}

void PlayerGun::LoadFan() {
  didSpawnArrows = true;
  if (!sack) return;
  sack->DestroyAllBullets();
  MagazineController* magazine = MagazineController::I();
  std::shared_ptr<BulletInMagazine> entry;
  if (magazine) entry = isRock ? magazine->rock : magazine->GetBullet(0);
  sack->AssignBulletInMagazine(entry);
  sack->SpawnStart();
}

bool PlayerGun::Step() {
  if (!didSpawnArrows) LoadFan();
  const Shares s = shares_;
  BowSack* holder = sack.get();
  switch (shootState) {
    case BowShootState::SackStartToString: {
      if (s.t > kEps && holder && sackStartPos && sackStringTarget) {
        const float k = Mathf::Clamp01(globalLerp / s.t);
        const Vector3 start = sackStartPos->position();
        const Vector3 v = sackStringTarget->position() - start;
        GunChanger* changer = GunChanger::I();
        const float z = changer ? changer->sackStartToTargetZ.Evaluate(k) : k;
        const float y = changer ? changer->sackStartToTargetY.Evaluate(k) : k;
        const float x = changer ? changer->sackStartToTargetX.Evaluate(k) : k;
        holder->transform()->SetPosition(start + ProjectOn(v, sackStringTarget->forward()) * z +
                                         ProjectOn(v, sackStringTarget->up()) * y +
                                         ProjectOn(v, sackStringTarget->right()) * x);
        holder->transform()->SetRotation(Quaternion::Slerp(sackStartPos->rotation(), sackStringTarget->rotation(), k));
      }
      if (globalLerp >= s.t || s.t <= kEps) {
        globalLerp = s.t;
        shootState = BowShootState::SackStringToStretch;
        currentStretchAmount = 0.f;
        if (holder) {
          holder->StartFollowStringTarget(sackStringTarget.get());
          holder->SetStretchPercentage(0.f);
        }
        return false;
      }
      return true;
    }
    case BowShootState::SackStringToStretch: {
      if (!(canShoot && AllGunsReady() && IsPressing)) return false;
      const float span = s.b - s.t;
      const float k = span > kEps ? Mathf::Clamp01((globalLerp - s.t) / span) : 1.f;
      currentStretchAmount = sackStringToFullyStretchedCurve.Evaluate(k);
      if (holder) holder->SetStretchPercentage(currentStretchAmount);
      if (globalLerp >= s.b) {
        globalLerp = s.b;
        shootState = BowShootState::WaitToShoot;
        currentStretchAmount = 1.f;
        if (holder) holder->SetStretchPercentage(1.f);
        return false;
      }
      return true;
    }
    case BowShootState::WaitToShoot: {
      if (multipleExist || (MultipleBossActive() && InFPS()) || !canShoot || !AllGunsReady() || !IsPressing)
        return false;
      if (globalLerp >= sackWaitThreshold || s.r <= kEps) {
        Loose();
        return false;
      }
      return true;
    }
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
        didSpawnArrows = false;
        currentStretchAmount = 0.f;
        return false;
      }
      return true;
    }
  }
  return false;
}

void PlayerGun::Loose() {
  globalLerp = sackWaitThreshold;
  shootState = BowShootState::WaitAfterShoot;
  if (sack && sackStartPos) {
    firstPosOffsetToSackStart = sack->transform()->position() - sackStartPos->position();
    firstRotOffsetToSackStart = Quaternion::Inverse(sackStartPos->rotation()) * sack->transform()->rotation();
  }
  Shoot();
}

void PlayerGun::Shoot() {
  const bool multipleBoss = MultipleBossActive() && InFPS();
  GunChanger* changer = GunChanger::I();
  if (multipleBoss) {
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
      Ref<PlayerGun> self(this);
      onStick = [self] {
        if (self) self->MultipleStick();
      };
    }
    sack->ShootAllBullets(multipleBoss, onStick);
  }
  if (MagazineController* magazine = MagazineController::I()) magazine->SuccessfulShot();
  if (PlayerShooter* shooter = PlayerShooter::I()) shooter->SuccessfulShot();
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::BowRelease, 1.f);
}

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

}  // namespace quiver

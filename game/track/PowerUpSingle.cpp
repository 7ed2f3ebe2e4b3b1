/*
 * Applies a power-up to the bow line-up or to the track services, shows its collect effect and
 * destroys the object. GetCollected can be called directly by a gate or reached by flight:
 * GoTowardsPlayer detaches the object and, after a delay, switches the state that lets FixedUpdate
 * move it. The flight ends in GetCollected on arrival or on timeout. The collectible and
 * collected_ flags make sure the effect is applied no more than once.
 */
#include "game/track/PowerUpSingle.h"

#include <algorithm>
#include <cmath>

#include "core/base/UtilityRoutines.h"
#include "engine/time/Time.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpLineUp.h"
#include "game/track/TrackServices.h"

namespace quiver {

using ObjectType = ObjectPooler::ObjectType;

// The empty result doubles as a test: GetCollected uses it to tell the fixed arrow types from the
// rest. XOther also yields none, since its count comes from intField.
std::optional<int> PowerUpSingle::ArrowCountOf(PowerUpType type) {
  switch (type) {
    case PowerUpType::X1: return 1;
    case PowerUpType::X2: return 2;
    case PowerUpType::X3: return 3;
    case PowerUpType::X4: return 4;
    case PowerUpType::X5: return 5;
    case PowerUpType::X6: return 6;
    case PowerUpType::X7: return 7;
    case PowerUpType::X8: return 8;
    case PowerUpType::X9: return 9;
    case PowerUpType::X10: return 10;
    case PowerUpType::X11: return 11;
    case PowerUpType::X12: return 12;
    default: return std::nullopt;
  }
}

// FireRate picks its effect by the sign of intField (-5 is negative, 0 and 5 positive) and ignores
// downgrade; MultiGun does the reverse and looks only at downgrade.
std::optional<ObjectType> PowerUpSingle::CollectEffectOf(PowerUpType type, int32_t intField, bool downgrade) {
  switch (type) {
    case PowerUpType::FireRate: return intField < 0 ? ObjectType::FireRateCollectGunNegative : ObjectType::FireRateCollectGun;
    case PowerUpType::X2: return ObjectType::PowerUpCollectGunX2;
    case PowerUpType::X3: return ObjectType::PowerUpCollectGunX3;
    case PowerUpType::X4: return ObjectType::PowerUpCollectGunX5;  // no effect is named for four
    case PowerUpType::BigBullets: return ObjectType::PowerUpCollectGunBig;
    case PowerUpType::X1: return ObjectType::PowerUpCollectGunX1;
    case PowerUpType::X5: return ObjectType::PowerUpCollectGunBes;
    case PowerUpType::X6: return ObjectType::PowerUpCollectGunAlti;
    case PowerUpType::X7: return ObjectType::PowerUpCollectGunYedi;
    case PowerUpType::X8: return ObjectType::PowerUpCollectGunSekiz;
    case PowerUpType::X9: return ObjectType::PowerUpCollectGunDokuz;
    case PowerUpType::X10: return ObjectType::PowerUpCollectGunOn;
    case PowerUpType::X11: return ObjectType::PowerUpCollectGunOnbir;
    case PowerUpType::X12: return ObjectType::PowerUpCollectGunOniki;
    case PowerUpType::MultiGun:
      return downgrade ? ObjectType::FireRateCollectGunNegative : ObjectType::PowerUpCollectGunMultiGun;
    case PowerUpType::XOther: return ObjectType::PowerUpCollectGunXOther;
    case PowerUpType::FireBullets: return ObjectType::PowerUpCollectGunFireBullets;
    case PowerUpType::BowLevelUp: return ObjectType::PowerUpCollectGun;
    default: return std::nullopt;
  }
}

void PowerUpSingle::GetCollected() {
  // Destruction waits for the end of the frame; a second flight step or a second owner in the
  // same frame must not apply the effect twice.
  if (!collectible || collected_) return;
  PowerUpLineUp* lineUp = PowerUpLineUp::Current;
  ObjectPooler* pool = ObjectPooler::Instance.get();
  // Old effects go back to the pool before a new one is spawned, because the line-up remembers
  // just one of each and the handle is about to be replaced.
  if (lineUp && pool) {
    if (engine::GameObject* old = lineUp->go.get()) pool->ReturnToPool(old);
    if (engine::GameObject* old = lineUp->lastGunParticle.get()) pool->ReturnToPool(old);
  }

  bool hasEffect = true;
  if (CurrentType == PowerUpType::MultiGun) {
    if (intField < 1) {
      // The bows stay (a push-back goes on with them) and the loss is asked for once.
      collectible = false;
      TrackServices::Lose(false);
      return;
    }
    if (lineUp) lineUp->MultipleGuns(intField, -1);
  } else if (std::optional<int> arrows = ArrowCountOf(CurrentType)) {
    if (lineUp) lineUp->SetArrowCount(*arrows);
  } else if (CurrentType == PowerUpType::XOther) {
    if (lineUp) lineUp->SetArrowCount(intField);
  } else if (CurrentType == PowerUpType::BigBullets) {
    TrackServices::BigBullets();
  } else if (CurrentType == PowerUpType::FireBullets) {
    TrackServices::FireBullets();
  } else if (CurrentType == PowerUpType::BowLevelUp) {
    if (lineUp) lineUp->Increment(true);
  } else if (CurrentType != PowerUpType::FireRate) {
    hasEffect = false;  // served by the rewarded in-run boosters
  }

  if (hasEffect && lineUp) {
    engine::Transform* holder = lineUp->particleHolder.get();
    std::optional<ObjectType> effect = CollectEffectOf(CurrentType, intField, downgrade);
    if (holder && effect)
      lineUp->go = engine::Ref<engine::GameObject>(
          ObjectPooler::SpawnFromPool(*effect, holder->position(), holder->rotation(), holder));
    const PowerUpController* controller = PowerUpController::I();
    // One unit is worth 0.01 when no controller is present, so an intField of 10 then raises each
    // bow's level by 0.1 and -10 lowers it by the same.
    const float unit = controller ? controller->oneUnitFireRateValue : 0.01f;
    // This must follow the branches above: MultipleGuns rebuilds the line-up, and the bows to bump
    // are those that exist afterwards. FireRate has no branch of its own there because it is
    // applied here, bow by bow.
    for (int bow = 0; bow < lineUp->BowCount(); ++bow) {
      if (!lineUp->HasBow(bow)) continue;
      if (CurrentType == PowerUpType::FireRate) lineUp->FireRateCollect(bow, unit * static_cast<float>(intField));
      lineUp->BumpPowerUpCollect(bow);
    }
  }

  // Types without an effect here reach this point too, so they still fire the event and remove the
  // object. The flag is set before the event, so a listener that calls GetCollected again gets
  // nothing more.
  collected_ = true;
  if (!onCollectExtraFunction.Empty()) onCollectExtraFunction.Invoke();
  engine::Object::Destroy(gameObject());
}

void PowerUpSingle::GoTowardsPlayer() {
  // Detaching lets the power-up outlive its former parent: PowerUpHitSideRelease destroys its
  // block after 0.02 s, while the flight starts only after goToPlayerDelay, 0.4 s by default.
  transform()->SetParent(nullptr, true);
  if (AsymmetricalBump* bump = goToPlayerBump.get()) bump->Activate();
  engine::Ref<PowerUpSingle> self(this);
  auto begin = [self] {
    if (!self) return;
    self->CurrentState = PowerUpState::GoingTowardsPlayer;
    // Taken when the flight begins, not when it is requested, so the delay does not use up the
    // flight's maximum duration.
    self->goingToPlayerStartTime = engine::Time::time();
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(goToPlayerDelay, CustomDelegate(this, begin));
  else
    begin();  // no host of delayed calls in the scene: fly at once rather than never
}

void PowerUpSingle::FixedUpdate() {
  if (CurrentState != PowerUpState::GoingTowardsPlayer) return;
  const PowerUpController* controller = PowerUpController::I();
  const float maxDuration = controller ? controller->playerCollectSpeedMaxDuration : 1.f;
  const float speed = controller ? controller->playerCollectSpeed : 5.f;
  const float collectDistance = controller ? controller->playerCollectDistance : 0.5f;
  // The timeout comes before the target lookup, so a power-up with no player to fly to is still
  // collected in the end.
  if (engine::Time::time() - goingToPlayerStartTime >= maxDuration) {
    GetCollected();
    return;
  }
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  engine::Transform* target = level ? level->PlayerLookTarget.get() : nullptr;
  if (!target) return;
  // Exponential easing covers the same share of the remaining distance per unit of time whatever
  // the step length: speed 5 and a 0.02 s step give 1 - e^-0.1, about 0.095 of the way. Speed 0
  // stays put until the timeout, and a negative speed jumps straight to the target.
  float f = speed < 0.f ? 1.f : 1.f - std::exp(-speed * engine::Time::deltaTime());
  f = std::clamp(f, 0.f, 1.f);
  const engine::Vector3 position = transform()->position();
  transform()->SetPosition(position + (target->position() - position) * f);
  // Measured after the move, so the step that brings the power-up within range also collects it.
  if (level->HorizontalDistanceToPlayer(transform()->position(), true) <= collectDistance) GetCollected();
}

}  // namespace quiver

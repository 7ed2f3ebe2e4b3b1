/*
 * Runs a gate whose number is set at start, raised by arrows and paid out as fire rate when the
 * player passes. Start fixes the number, Hit adds to it, and UpdateText turns it into label and
 * look, so code that changes the count calls UpdateText afterwards. Crossing 100 or arriving at 0
 * can change the count once more through the two boosts. GetCollected closes the gate and its
 * siblings before Grant pays the bows.
 */
#include "game/track/PowerUpHitFireRateGate.h"

#include "core/base/UtilityRoutines.h"
#include "core/pools/ObjectPooler.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "game/runner/BulletInMagazine.h"
#include "game/track/FireRateDuo.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpLineUp.h"
#include "game/track/TrackServices.h"

namespace quiver {

using ObjectType = ObjectPooler::ObjectType;

namespace {
void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (object) object->SetActive(active);
}
// Switching off and on again makes effects that play on activation start over, even if they are
// still running.
void Restart(engine::GameObject* object) {
  if (!object) return;
  object->SetActive(false);
  object->SetActive(true);
}
}  // namespace

void PowerUpHitFireRateGate::Start() {
  // The pair's colour has to be known before the draw below, which passes isGreen to the
  // catalogue.
  if (const FireRateDuo* duo = TakesPairColour() ? GetComponentInParent<FireRateDuo>(true) : nullptr) {
    overrideColor = true;
    isGreen = duo->GetIsGreen(this);
  }
  if (randomStartCount) {
    PowerUpController* controller = PowerUpController::I();
    int drawn = 0;
    if (controller) drawn = overrideColor ? controller->GetRandomStartCount(isGreen) : controller->GetRandomStartCount();
    // Only positive draws are scaled, and the fraction is cut off: 7 at a multiplier of 1.5 gives
    // 10. Zero and negative draws stay as drawn.
    if (drawn > 0) drawn = static_cast<int32_t>(static_cast<float>(drawn) * levelFlowMultiplier);
    CurrentCount = drawn;
  } else {
    CurrentCount = startCount;
  }
  if (CurrentCount < 0) isPositiveSound = false;
  UpdateText();
  SetAll(hitParticleHolders, false);
}

bool PowerUpHitFireRateGate::Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos,
                                 engine::Vector3 normal) {
  (void)normal;
  if (!hitBullet) return false;
  onHit.Invoke();
  ObjectPooler::SpawnFromPool(ObjectType::GateHit, pos, engine::Quaternion::identity());
  // An arrow that comes too early has already raised onHit and shown its impact; only the counting
  // and the gate's own effects are held back.
  if (!canBeAffected) return false;
  const PowerUpController* controller = PowerUpController::I();
  // Kept to detect the crossing: 98 plus 5 damage gives 103 and triggers the boost, while a hit
  // that starts at 101 does not.
  const int before = CurrentCount;
  CurrentCount += controller && controller->bulletLevelEffectsFireRate ? hitBullet->GetIntDamage() : 1;
  if (canHitEffect) PlayHitEffects();
  if (before <= 100 && CurrentCount > 100) PassHunderedBoost();
  UpdateText();
  return false;
}

// Limits bumps and particles to one burst per hitEffectCooldown; arrows in between still count.
// Without a routine host the flag reopens at once, otherwise the effects would stay locked after
// the first hit.
void PowerUpHitFireRateGate::PlayHitEffects() {
  canHitEffect = false;
  for (const auto& bump : hitBumps)
    if (bump) bump->Activate();
  for (const auto& holder : hitParticleHolders) Restart(holder.get());
  engine::Ref<PowerUpHitFireRateGate> self(this);
  auto reopen = [self] {
    if (self) self->canHitEffect = true;
  };
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(hitEffectCooldown, CustomDelegate(this, reopen));
  else
    reopen();
}

void PowerUpHitFireRateGate::PassHunderedBoost() {
  const TrackServices::GateVariables& variables = TrackServices::Variables();
  if (!variables.usePassHunderedBoost) return;
  CurrentCount += variables.passHudneredBoostCount;
  Restart(redToGreenParticle.get());
  UpdateText();
}

void PowerUpHitFireRateGate::RedToGreenBoost() {
  const TrackServices::GateVariables& variables = TrackServices::Variables();
  if (!variables.useRedToGreenBoost) return;
  // Replaces the count instead of adding to it, so a gate at 0 takes the configured value.
  CurrentCount = variables.redToGreenBoostCount;
  if (redToGreenParticle) redToGreenParticle->SetActive(true);
  PlayHitEffects();
  isPositiveSound = true;
  UpdateText();
}

void PowerUpHitFireRateGate::DisableAll() {
  SetAll(negativeObjs, false);
  SetAll(positiveObjs, false);
  SetAll(neutralObjs, false);
}

void PowerUpHitFireRateGate::ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& look, GateType type) {
  DisableAll();
  SetAll(look, true);
  curGateType = type;
}

// The label is rewritten on each call, but objects are switched only when the sign changes.
// curGateType starts as NONE, so the first call sets a look whatever the number is.
void PowerUpHitFireRateGate::UpdateText() {
  if (CurrentCount > 0) {
    for (const auto& label : fireRateTexts)
      if (label) label->SetText("+" + std::to_string(CurrentCount));
    if (curGateType != GateType::Positive) ShowOnly(positiveObjs, GateType::Positive);
    return;
  }
  for (const auto& label : fireRateTexts)
    if (label) label->SetText(std::to_string(CurrentCount));
  if (CurrentCount < 0) {
    if (curGateType != GateType::Negative) ShowOnly(negativeObjs, GateType::Negative);
  } else if (curGateType != GateType::Neutral) {
    // ShowOnly has to come before the boost: it stores Neutral, so the nested UpdateText in
    // RedToGreenBoost does not enter this branch again, even with a boost count of 0.
    ShowOnly(neutralObjs, GateType::Neutral);
    RedToGreenBoost();
  }
  // A gate that stays at 0 keeps the neutral look: it takes nothing away, so it is not shown red.
}

void PowerUpHitFireRateGate::GetCollected() {
  if (!canBeAffected || !canCollect) return;
  // Cleared before anything else, and the siblings before Grant, so touching two linked gates
  // together pays only once.
  canCollect = false;
  PlayCollectSoundFromPool();
  for (const auto& gate : gatesToClose)
    if (gate) gate->canCollect = false;
  // These are held as the base type, which has no canCollect field, hence the virtual call.
  for (const auto& gate : gatesToClose2)
    if (gate) gate->DisableCollect();
  Grant();
  SetAll(closedObjs, false);
  onCollectModules.Activate(false);
}

void PowerUpHitFireRateGate::Grant() {
  PowerUpLineUp* lineUp = PowerUpLineUp::Current;
  if (lineUp) {
    const PowerUpController* controller = PowerUpController::I();
    const float unit = controller ? controller->oneUnitFireRateValue : 0.01f;
    for (int bow = 0; bow < lineUp->BowCount(); ++bow) {
      if (!lineUp->HasBow(bow)) continue;
      // The count is turned into fire rate by the unit: 25 at 0.01 adds 0.25 to each bow present,
      // and a negative count passes a negative amount.
      lineUp->FireRateCollect(bow, unit * static_cast<float>(CurrentCount));
      lineUp->BumpFireRateCollect(bow);
    }
    // Earlier collect effects go back to the pool first, so they do not pile up on the line-up.
    if (ObjectPooler* pool = ObjectPooler::Instance.get()) {
      if (engine::GameObject* old = lineUp->go.get()) pool->ReturnToPool(old);
      if (engine::GameObject* old = lineUp->lastGunParticle.get()) pool->ReturnToPool(old);
    }
    const bool negative = CurrentCount < 0;
    const float now = engine::Time::time();
    ObjectType effect;
    // The HUGE effects need a previous collect of the same sign within stackLastParticleDur. With
    // a window of 1 second, +5 and then +8 half a second later plays the positive one; +5 and then
    // -3 plays the plain negative one. A count of 0 goes with the positives.
    if (now - lineUp->lastParticleTime >= lineUp->stackLastParticleDur)
      effect = negative ? ObjectType::FireRateCollectGunNegative : ObjectType::FireRateCollectGun;
    else if (lineUp->isLastParticlePositive && !negative)
      effect = ObjectType::FireRateCollectGunHUGE;
    else if (!lineUp->isLastParticlePositive && negative)
      effect = ObjectType::FireRateCollectGunNegativeHUGE;
    else
      effect = negative ? ObjectType::FireRateCollectGunNegative : ObjectType::FireRateCollectGun;
    lineUp->isLastParticlePositive = !negative;
    lineUp->lastParticleTime = now;
    if (engine::Transform* holder = lineUp->particleHolder.get())
      lineUp->lastGunParticle =
          engine::Ref<engine::GameObject>(ObjectPooler::SpawnFromPool(effect, holder->position(), holder->rotation(), holder));
  }
}

}  // namespace quiver

/*
 * Carries an enemy from its idle start through hits, status effects and walking to a death that
 * runs once. Hit lowers currentCount, which drives text, colour and scale, and calls Die when
 * nothing is left; Die and Erase both pass BeginDeath, so whichever comes first reports the death.
 * Effects that last are routines or delayed calls, and the stored handles let a new flash, freeze,
 * speed ramp or push-back replace the running one. Stuck arrows are recorded with what they hold
 * and are given back when the shrink ends. A crowd has to set its group before Start, which picks
 * the colour and scale setup by it.
 */
#include "game/enemies/EnemyBase.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/mechanics/BumpGeneric.h"
#include "core/mechanics/ScaleDown.h"
#include "game/runner/ObjectPoolerBullet.h"
#include "core/sound/SoundModule.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDelayedCall.h"
#include "game/enemies/EnemyDieParticle.h"
#include "game/enemies/EnemyEffectAttacher.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupLevelEnd.h"
#include "game/enemies/EnemyHitParticle.h"
#include "game/enemies/EnemySticky.h"
#include "game/enemies/IEnemyShield.h"
#include "game/enemies/StickyLimb.h"
#include "game/common/GameStates.h"
#include "game/levels/LevelManager.h"
#include "game/levels/PlatformScript.h"
#include "game/runner/PlayerHealthController.h"
#include "game/runner/PlayerMovementController.h"

using namespace engine;

namespace quiver {

namespace {

// Horizontal part of v, normalised (zero when too short).
Vector3 Horizontal(Vector3 v) { return Vector3(v.x, 0.f, v.z).normalized(); }

}  // namespace

// ---------------------------------------------------------------- creation and start

void EnemyBase::Awake() {
  boss = Ref<Boss>(GetComponent<Boss>());
  remainingSticks = EnemyController::Settings().enemyStickCount;
  if (startAnimatorInactive && animator) animator->SetEnabled(false);
  PostCreate();
  // Read after PostCreate, so a shield that a subclass assigns there is counted as well.
  if (sheildBehaviour) shieldedEnemy = true;
}

IEnemyGroup* EnemyBase::GetEnemyGroup() const { return group.get(); }

// Null when no behaviour is set and also when the one set is not an IEnemyShield; Hit and SetCount
// then use the enemy's own count.
IEnemyShield* EnemyBase::Shield() const { return dynamic_cast<IEnemyShield*>(sheildBehaviour.get()); }

void EnemyBase::Start() {
  const auto& tuning = EnemyController::Settings();
  // Run enemies are not entered as killers.
  if (!isScaleDownEnemy)
    if (PlayerHealthController* health = PlayerHealthController::I()) health->AddKiller(this);
  SetRagdoll(false);
  if (!startAnimatorInactive && animator) animator->SetEnabled(true);
  currentState_ = State::Idle;
  rendBlock_ = MaterialPropertyBlock();
  hasRendBlock_ = true;
  // Start overwrites currentCount, so a count given earlier survives only because SetCount writes
  // both fields.
  currentCount = count;
  SetCountText();
  // Outside a crowd the scale limits come from the scale the object has now, read from x alone: a
  // scale of 2 with a factor of 0.6 gives limits of 2 and 1.2. A crowd enemy takes its colour from
  // SetCount and its scales from SetStartEndScale, so only the outline is cleared for it.
  if (!levelEndGroup) {
    WriteBlock(rend.get(), rendBlock_, tuning.enemyMaterialIndex, [&](MaterialPropertyBlock& b) {
      if (applyColorEffect) b.SetColor(tuning.enemyMaterialPropName, startColor);
      b.SetFloat("_Outline", 0.f);
    });
    lastSetColor = startColor;
    maxScale = transform()->localScale().x;
    minScale = tuning.minScaleMlp * maxScale;
  } else {
    WriteBlock(rend.get(), rendBlock_, 0, [](MaterialPropertyBlock& b) { b.SetFloat("_Outline", 0.f); });
  }
  // Enemies walk against the forward direction of the platform's end; without a platform or an
  // end, walkForward keeps its default.
  if (PlatformScript* piece = GetComponentInParent<PlatformScript>())
    if (Transform* end = piece->GetEnd()) walkForward = (end->forward() * -1.f).normalized();
}

// ---------------------------------------------------------------- colour, text, scale

void EnemyBase::WriteBlock(Renderer* r, MaterialPropertyBlock& block, int slot,
                           const std::function<void(MaterialPropertyBlock&)>& write) {
  if (!r) return;
  // Starting from the renderer's present block keeps what other effects wrote to the slot, such as
  // the body colour during a flash.
  r->GetPropertyBlock(block, slot);
  write(block);
  r->SetPropertyBlock(block, slot);
}

void EnemyBase::SetCountText() {
  if (boss && !boss->textActivate) return;
  if (!countText) return;
  // The text needs all three conditions, so an untouched enemy, one without an active count and
  // one at 0 or below show no number.
  if (didHit && countActive && currentCount > 0) {
    const auto& tuning = EnemyController::Settings();
    countText->gameObject()->SetActive(true);
    countText->SetText(std::to_string(currentCount));
    // Only the hue of the body colour is kept; saturation and value come from the tuning, so the
    // number stays equally strong on pale and dark bodies.
    float h = 0.f, s = 0.f, v = 0.f;
    Color::RGBToHSV(lastSetColor, h, s, v);
    countText->SetColor(Color::HSVToRGB(h, tuning.enemyText_S, tuning.enemyText_V));
  } else {
    countText->gameObject()->SetActive(false);
  }
}

void EnemyBase::SetColor(Color c) {
  if (applyColorEffect) {
    const auto& tuning = EnemyController::Settings();
    if (!hasRendBlock_) {
      rendBlock_ = MaterialPropertyBlock();
      hasRendBlock_ = true;
    }
    WriteBlock(rend.get(), rendBlock_, tuning.enemyMaterialIndex,
               [&](MaterialPropertyBlock& b) { b.SetColor(tuning.enemyMaterialPropName, c); });
    lastSetColor = c;
    // Blocks pair with renderers by index. Starting over with empty ones after a size change loses
    // nothing, because WriteBlock reloads each block from its renderer.
    if (extraBlocks_.size() != extraRenderersForColorChange.size())
      extraBlocks_.assign(extraRenderersForColorChange.size(), MaterialPropertyBlock());
    for (size_t i = 0; i < extraRenderersForColorChange.size(); ++i)
      WriteBlock(extraRenderersForColorChange[i].get(), extraBlocks_[i], tuning.enemyMaterialIndex,
                 [&](MaterialPropertyBlock& b) { b.SetColor(tuning.enemyMaterialPropName, c); });
  }
  // Comes after lastSetColor is stored, since the text takes its hue from there.
  SetCountText();
}

void EnemyBase::SetCount(int32_t newCount) {
  if (IEnemyShield* shield = Shield()) {
    // The shield carries the count; the enemy falls to the first hit that reaches it.
    count = currentCount = 1;
    SetCountText();
    shield->SetCount(newCount);
  } else {
    // Writing both fields puts the scale fraction back to 1: after SetCount(20), a hit of 5 leaves
    // 15/20.
    count = currentCount = newCount;
    SetCountText();
  }
  // Behind a shield this is the colour for a count of 1, not for the count the shield received.
  if (levelEndGroup) SetColor(levelEndGroup->GetColorFromCount(currentCount, colorDeviationAmount));
}

void EnemyBase::SetStartEndScale(float newStart, float newEnd) {
  transform()->SetLocalScale(Vector3(newStart, newStart, newStart));
  startScale = newStart;
  endScale = newEnd;
}

void EnemyBase::SetEnemyGroup(EnemyGroupLevelEnd* newLevelEndGroup) {
  levelEndGroup = Ref<EnemyGroupLevelEnd>(newLevelEndGroup);
}

void EnemyBase::ActivateOutline() {
  if (!hasRendBlock_) {
    rendBlock_ = MaterialPropertyBlock();
    hasRendBlock_ = true;
  }
  WriteBlock(rend.get(), rendBlock_, 0, [this](MaterialPropertyBlock& b) { b.SetFloat("_Outline", outlineWidth); });
}

void EnemyBase::ActivateAnimator() {
  if (startAnimatorInactive && animator) animator->SetEnabled(true);
}

// ---------------------------------------------------------------- hits

bool EnemyBase::Hit(std::shared_ptr<BulletInMagazine> hitBullet, Vector3 pos, Vector3 normal) {
  // The result tells the caller whether the enemy is dead, so a hit on a dead one returns true
  // without further effects. This includes a run enemy the player has passed, whose Die is still
  // pending.
  if (currentState_ == State::Dead) return true;
  // Until the group is activated its members ignore hits, unless the group allows early deaths.
  // InstantKill does not come through here and is not held back.
  if (group && !group->canDieBeforeActivation && !group->didActivate) return false;
  // This branch comes before the shield and the damage, so an enemy without an active count falls
  // to one hit even when shielded or when the bullet is null.
  if (!countActive) {
    if (getDamagedBump) getDamagedBump->BumpObj();
    Die();
    return true;
  }
  // A shield takes the whole hit: the enemy's count, status effects and hit particle are left
  // untouched.
  if (IEnemyShield* shield = Shield()) return shield->Hit(hitBullet, pos, normal);
  currentCount -= hitBullet ? hitBullet->GetIntDamage() : 0;
  if (hitBullet) {
    if (hitBullet->GetIsFreezing()) Freeze();
    if (hitBullet->GetIsLightning()) LightningStack();
    if (hitBullet->GetIsFlame() && enemyEffectAttacher) enemyEffectAttacher->TriggerFireParticle();
  }
  // Computed after the damage, so in a crowd the particle already has the colour of the remaining
  // count.
  const Color c = levelEndGroup ? levelEndGroup->GetColorFromCount(currentCount, colorDeviationAmount) : startColor;
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::EnemyHit1, 1.f);
  SetCountText();
  if (GameObject* fx = ObjectPooler::SpawnFromPool(hitParticleType, pos, Quaternion::LookRotation(normal, Vector3::up())))
    if (EnemyHitParticle* tint = fx->GetComponent<EnemyHitParticle>()) tint->SetColor(c);
  const bool bump = group && group->bumpActive && getDamagedBump;
  if (currentCount > 0) {
    if (bump) getDamagedBump->BumpObj();
    // The share of hit points left sets the size. With count 5 and a hit of 2, f is 3/5 = 0.6;
    // limits of 0.6 and 1 then give a scale of 0.6 + 0.6 * 0.4 = 0.84.
    const float f = Mathf::Clamp01(static_cast<float>(currentCount) / static_cast<float>(count));
    if (!levelEndGroup) {
      const float s = minScale + f * (maxScale - minScale);
      transform()->SetLocalScale(Vector3(s, s, s));
    } else {
      // A crowd enemy moves from startScale at a full count towards endScale, which may also be
      // the larger of the two.
      const float s = endScale + f * (startScale - endScale);
      transform()->SetLocalScale(Vector3(s, s, s));
      SetColor(c);
    }
    ScaleUpdated();
    GetHit();
    return false;
  }
  if (bump) getDamagedBump->BumpObj();
  // Called before Die because GetHit starts no flash once the state is Dead.
  GetHit();
  Die();
  return true;
}

void EnemyBase::GetHit() {
  didHit = true;
  SetCountText();
  if (currentState_ != State::Dead && group && group->flashActive) {
    // A new hit restarts the flash from its beginning, so two flashes do not write the same colour
    // in turn.
    StopRoutine(flashRoutine_);
    flashRoutine_ = StartRoutine(FlashLerpRoutine(), "EnemyFlash");
  }
}

// ---------------------------------------------------------------- death

bool EnemyBase::BeginDeath() {
  // Kept apart from currentState_ because FixedUpdate sets a passed run enemy to Dead long before
  // its Die runs. A test on the state would make that later Die return at once.
  if (deathStarted_) return false;
  deathStarted_ = true;
  return true;
}

void EnemyBase::Die() {
  // A second death would repeat the effects, onDie and the arrow return.
  if (!BeginDeath()) return;
  const auto& tuning = EnemyController::Settings();
  if (PlayerHealthController* health = PlayerHealthController::I()) health->RemoveKiller(this);
  const Color deadColor = tuning.enemyDeadColor;
  // With the defaults of 0.8 and 0.3 the grey comes at 0.3 s, so it is no later than the start of
  // the normal shrink.
  EnemyDelayedCall(this, std::min(grayDelay, vanishDelay), [this, deadColor] { SetColor(deadColor); });
  if (sheildBehaviour) sheildBehaviour->gameObject()->SetActive(false);
  SetRagdoll(true);
  StopRoutine(stopRoutine_);
  // An enemy with destroyInsteadOfRagdoll keeps its animator running, so its animation can go on
  // while it waits to vanish.
  if (!destroyInsteadOfRagdoll && animator) animator->SetEnabled(false);
  if (enemyCol) enemyCol->SetEnabled(false);
  // Set before onDie is raised, so listeners that ask IsEnemyDead already get true.
  currentState_ = State::Dead;
  onDie.Invoke(this);
  // A deviation of 0 asks for the plain group colour, unlike the hit particle, which uses
  // colorDeviationAmount.
  const Color c = levelEndGroup ? levelEndGroup->GetColorFromCount(currentCount, 0.f) : startColor;
  const Vector3 at = scaleDownHips ? scaleDownHips->transform()->position() : transform()->position();
  if (GameObject* fx = ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::EnemyVanishStart, at, Quaternion::identity()))
    if (EnemyDieParticle* tint = fx->GetComponent<EnemyDieParticle>()) tint->SetColor(c);
  // A normal death always asks for the shrink and hides the object. A sticky death waits longer
  // and then shrinks only if no limb was pinned.
  if (!stickyOnDeath) {
    EnemyDelayedCall(this, vanishDelay, [this] { VanishByShrink(false); });
  } else {
    StopRoutine(stickyVanishRoutine_);
    stickyVanishRoutine_ = StartRoutine(StickyVanishRoutine(), "EnemyStickyVanish");
  }
}

void EnemyBase::Erase() {
  // An enemy whose death already started skips the report but is still destroyed below.
  if (BeginDeath()) {
    if (PlayerHealthController* health = PlayerHealthController::I()) health->RemoveKiller(this);
    currentState_ = State::Dead;
    // A listener of onDie may destroy this enemy; the Ref shows that before gameObject() is used
    // again.
    const Ref<EnemyBase> self(this);
    onDie.Invoke(this);
    if (!self) return;
  }
  Object::Destroy(gameObject());
}

void EnemyBase::VanishByShrink(bool destroyAfter) {
  // Without scaleDownHips there is no shrink, and the arrow return and the hiding that depend on
  // its completion do not happen either.
  if (!scaleDownHips) return;
  scaleDownHips->TriggerDeactivationEffect(scaleDownHips->transform(), [self = Ref<EnemyBase>(this), destroyAfter] {
    if (!self) return;
    // The arrows leave before the object is hidden or destroyed, so their visuals do not go with
    // it; the removal then waits another 0.02 s.
    self->ReturnStuckArrows();
    if (destroyAfter) {
      Object::Destroy(self->gameObject(), 0.02f);
    } else {
      EnemyDelayedCall(self.get(), 0.02f, [self] {
        if (self) self->gameObject()->SetActive(false);
      });
    }
  });
}

void EnemyBase::InstantKill() {
  // Die leaves the count alone, so it is cleared first; IsDead then agrees with the state and the
  // text hides.
  currentCount = 0;
  SetCountText();
  Die();
}

void EnemyBase::InstantKill(Vector3 deathForce) {
  (void)deathForce;  // only the ragdoll enemies throw a body
  InstantKill();
}

void EnemyBase::DeathForce(Rigidbody* rb, Vector3 dir, Vector3 pos) {
  // Written as a negated comparison so that a NaN multiplier is turned away along with 0 and
  // negative ones.
  if (!(deathForceMlp > Mathf::Epsilon)) return;
  const auto& tuning = EnemyController::Settings();
  // The height of dir is dropped before the upward share is added. A dir of (3, 5, 4) becomes
  // (0.6, 0, 0.8); with onDeathUpwards at 1 the final direction is about (0.42, 0.71, 0.57). A
  // purely vertical dir leaves only the upward part.
  const Vector3 d = (Horizontal(dir) + Vector3::up() * tuning.onDeathUpwards).normalized();
  // VelocityChange ignores the mass, so light and heavy bodies get the same push.
  if (rb) rb->AddForceAtPosition(d * deathForceMlp * tuning.onDeathForce, pos, ForceMode::VelocityChange);
}

// ---------------------------------------------------------------- sticking

IStickable::StickType EnemyBase::GetStickType() { return StickType::Parent; }

float EnemyBase::GetBulletLifetime() { return EnemyController::Settings().enemyBulletLifetime; }

void EnemyBase::Stick(BulletInGame* arrow, Rigidbody* stuckRb, Vector3 stickPos, Vector3 stickNormal) {
  (void)stuckRb, (void)stickPos, (void)stickNormal;
  if (!arrow) return;
  // A recycled arrow goes straight back to the pool and is not recorded, so the shield rule below
  // does not apply to it.
  if (recycleOnStick) {
    arrow->ReturnVisual();
    if (ObjectPoolerBullet* pool = ObjectPoolerBullet::I()) pool->ReturnBullet(arrow);
    return;
  }
  RecordArrow(arrow);
  if (shieldedEnemy && arrow->GetPostPipe()) Die();
}

void EnemyBase::AddArrow(BulletInGame* arrow) {
  if (arrow) RecordArrow(arrow);
}

// Runs from the back because erasing shifts the later entries down. Both lists are erased and
// extended together, since an index must name the same arrow in each.
void EnemyBase::RecordArrow(BulletInGame* arrow) {
  // Arrows that left meanwhile are dropped, so the list no longer only grows.
  for (size_t i = stuckArrows.size(); i-- > 0;)
    if (!IsStillStuck(i)) {
      stuckArrows.erase(stuckArrows.begin() + static_cast<std::ptrdiff_t>(i));
      stuckRecords_.erase(stuckRecords_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  stuckArrows.emplace_back(arrow);
  stuckRecords_.push_back({arrow->visual, arrow->attachedRb});
}

bool EnemyBase::IsStillStuck(size_t index) const {
  if (index >= stuckArrows.size() || index >= stuckRecords_.size()) return false;
  // A pooled arrow can be stuck again in another enemy and still pass the null and isStuck tests;
  // comparing visual and body with the record tells the two cases apart. A record whose visual is
  // gone counts as left, while two null bodies match.
  const BulletInGame* arrow = stuckArrows[index].get();
  const StuckRecord& record = stuckRecords_[index];
  return arrow && arrow->isStuck && record.visual && arrow->visual.get() == record.visual.get() &&
         arrow->attachedRb.get() == record.body.get();
}

void EnemyBase::ReturnStuckArrows() {
  // The test is repeated here because arrows may have left since the last one was recorded.
  for (size_t i = 0; i < stuckArrows.size(); ++i)
    if (IsStillStuck(i)) stuckArrows[i]->ReturnVisual();
  stuckArrows.clear();
  stuckRecords_.clear();
}

// ---------------------------------------------------------------- flash and freeze

void EnemyBase::ApplyEffect(float lerpVal) {
  const auto& tuning = EnemyController::Settings();
  // The clamp comes before the unclamped lerp, so a curve that overshoots to 1.2 still stops at
  // the target colour.
  const Color c = Color::LerpUnclamped(flashStartColor, flashTargetColor, Mathf::Clamp01(lerpVal));
  // The flash has a material property of its own, so the body colour needs no restoring
  // afterwards.
  WriteBlock(rend.get(), rendBlock_, tuning.enemyMaterialIndex,
             [&](MaterialPropertyBlock& b) { b.SetColor(tuning.enemyFlashMaterialPropName, c); });
}

void EnemyBase::ApplyFreezeEffect(float lerpVal) {
  const auto& tuning = EnemyController::Settings();
  const Color c = Color::LerpUnclamped(freezeStartColor, freezeTargetColor, Mathf::Clamp01(lerpVal));
  WriteBlock(rend.get(), rendBlock_, tuning.enemyMaterialIndex,
             [&](MaterialPropertyBlock& b) { b.SetColor(tuning.enemyFrozeMaterialPropName, c); });
}

Routine EnemyBase::FlashLerpRoutine() {
  float t = 0.f;
  // A zero duration would divide by zero; it goes straight to the curve's end.
  while (flashEffectDuration > 0.f && t <= flashEffectDuration) {
    ApplyEffect(flashEffectCurve.Evaluate(t / flashEffectDuration));
    co_await WaitForEndOfFrame{};
    t += Time::deltaTime();
  }
  // The last frame seldom lands on the exact end. With a duration of 1 s and frames of 0.3 s the
  // loop evaluates 0, 0.3, 0.6 and 0.9, and this line adds the end value.
  ApplyEffect(flashEffectCurve.Evaluate(1.f));
}

void EnemyBase::Freeze() {
  // A second freezing hit restarts the time instead of adding to it. The factor is assigned, not
  // multiplied, so two hits still give 0.8 and not 0.64.
  StopRoutine(freezeRoutine_);
  freezeRoutine_ = StartRoutine(FreezeLerpRoutine(), "EnemyFreeze");
  iceSpeedMultiplier = iceSlowdownMultiplier;
  if (enemyEffectAttacher) enemyEffectAttacher->TriggerFreezeParticle();
}

Routine EnemyBase::FreezeLerpRoutine() {
  float t = 0.f;
  while (freezeEffectDuration > 0.f && t <= freezeEffectDuration) {
    ApplyFreezeEffect(freezeEffectCurve.Evaluate(t / freezeEffectDuration));
    co_await WaitForEndOfFrame{};
    t += Time::deltaTime();
  }
  ApplyFreezeEffect(freezeEffectCurve.Evaluate(1.f));
  // Reached only when the routine runs to its end; one stopped by a newer freeze does not lift the
  // slowdown.
  Unfreeze();
}

// ---------------------------------------------------------------- lightning

void EnemyBase::LightningStack() {
  // Hits during the cooldown are dropped, not saved for the next shock.
  if (lightningCooldown || !lightningReadyEnemy) return;
  ++lightningCounter;
  CheckLightning();
}

void EnemyBase::CheckLightning() {
  // A threshold of 0 or less would divide by zero; it shocks at every counted hit.
  const float ratio =
      LightningTreshold > 0 ? static_cast<float>(lightningCounter) / static_cast<float>(LightningTreshold) : 1.f;
  if (enemyEffectAttacher) {
    enemyEffectAttacher->ToggleLightningFillBar(true);
    enemyEffectAttacher->FillLightning(ratio);
  }
  Log::Debug("Lightning ratio:" + std::to_string(ratio));
  // With a threshold of 5 the bar shows 0.2, 0.4, 0.6 and 0.8, and the fifth counted hit shocks
  // and sets the counter back to 0.
  if (lightningCounter >= LightningTreshold) LightningShock();
}

void EnemyBase::LightningShock() {
  const auto& tuning = EnemyController::Settings();
  Log::Debug("Lightning shock");
  lightningCounter = 0;
  if (enemyEffectAttacher) {
    enemyEffectAttacher->ToggleLightningFillBar(false);
    enemyEffectAttacher->ToggleLightningStunParticle(false);
    enemyEffectAttacher->ToggleLightningStunParticle(true);
  }
  lightningStunned = true;
  lightningCooldown = true;
  CrossFadeNormalized(tuning.idleStateName, 0.05f);
  // The cooldown must last at least as long as the stun, or a second shock could begin inside the
  // first. A cooldown of 2 s with a stun of 3 s becomes 3 and stays so in the field; the defaults
  // of 5 and 3 are unchanged.
  postLightningCooldown = std::max(postLightningCooldown, postLightningStunDuration);
  EnemyDelayedCall(this, postLightningCooldown, [this] { lightningCooldown = false; });
  EnemyDelayedCall(this, postLightningStunDuration, [this] {
    lightningStunned = false;
    if (enemyEffectAttacher) enemyEffectAttacher->ToggleLightningStunParticle(false);
    // The state is read when the stun ends, so an enemy that died or stopped walking meanwhile is
    // not sent back to the walk animation.
    if (currentState_ == State::Walking) CrossFadeNormalized(EnemyController::Settings().walkStateName, 0.05f);
  });
}

// ---------------------------------------------------------------- sticky death

void EnemyBase::StickyArrows(BulletInGame* lastArrow, Vector3 dir) {
  // Only the first call throws the body; later arrows change neither killingVel nor the limb.
  if (!stickyOnDeath || didSticky) return;
  didSticky = true;
  const auto& tuning = EnemyController::Settings();
  const Vector3 d = (Horizontal(dir) + Vector3::up() * tuning.onStickyArrowsUpwards).normalized();
  killingVel = d * tuning.onStickyArrowsVelocity;
  ForceWholeBody(d, tuning.onStickyArrowsForce, ForceMode::VelocityChange);
  Rigidbody* limb = lastArrow ? lastArrow->GetAttachedRb() : nullptr;
  // The StickyLimb marks a limb already prepared, so its mass is not multiplied twice: at the
  // default factor a mass of 2 becomes 30.
  if (limb && !limb->GetComponent<StickyLimb>()) {
    auto* sticky = limb->gameObject()->AddComponent<StickyLimb>();
    limb->SetAngularDrag(stickyRbAngularDrag);
    limb->SetMass(limb->mass() * stickyRbMassMlp);
    // Keeps the rotation at the moment of the hit, which HoldLimbs writes back during the flight.
    rbToRot[limb] = {Ref<Rigidbody>(limb), limb->rotation()};
    sticky->Init(this, limb, tuning.onStickyLayers);
  }
  StartRoutine(AttachedRoutine(), "EnemyStickyFlight");
}

void EnemyBase::HoldLimbs(float timer) {
  if (!(timer > 0.f)) return;
  for (auto& [key, entry] : rbToRot) {
    // The raw key may outlive its body, so only the Ref beside it is tested and used.
    if (!entry.first) continue;
    entry.first->SetRotation(entry.second);
    entry.first->SetVelocity(killingVel);
  }
}

Routine EnemyBase::AttachedRoutine() {
  const auto& tuning = EnemyController::Settings();
  float timer = tuning.stickyVelocitySetDuration;
  // Applied at once, so the limb already has its speed in the next physics step.
  HoldLimbs(timer);
  co_await WaitForFixedUpdate{};
  // Ends once the timer ran out: its steps would do nothing from then on.
  while (timer > 0.f) {
    HoldLimbs(timer);
    // HoldLimbs overwrites the velocity, gravity's share included, so the fall is made here by
    // hand. A rate of 10 with steps of 0.02 s takes 0.2 off the upward speed each step.
    killingVel -= Vector3::up() * tuning.stickyYVelDecreaseRate * Time::fixedDeltaTime();
    timer -= Time::fixedDeltaTime();
    // Passes the lowered velocity on before the next step; once the timer has run out, the call
    // does nothing and the limbs are released.
    HoldLimbs(timer);
    co_await WaitForFixedUpdate{};
  }
}

bool EnemyBase::StickOnce(Rigidbody* stickingRb, Vector3 stickPos, Vector3 stickNormal) {
  // False tells the caller that nothing was stuck: the enemy has no sticky death or its allowance
  // is used up.
  if (!stickyOnDeath || remainingSticks <= 0) return false;
  didStickSomething = true;
  --remainingSticks;
  // A limb about to be pinned must leave the map, or HoldLimbs would go on pushing it away from
  // the wall.
  rbToRot.erase(stickingRb);
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::EnemyStickWallParticle, stickPos,
                              Quaternion::LookRotation(stickNormal, Vector3::up()));
  if (stickBump) stickBump->BumpObj();
  const std::string& pinTemplate = EnemyController::Settings().enemyStickTemplate;
  if (GameObject* pin = Templates::Has(pinTemplate)
                            ? Templates::Instantiate(pinTemplate, stickPos, Quaternion::identity(), nullptr)
                            : nullptr) {
    if (EnemySticky* sticky = pin->GetComponent<EnemySticky>()) sticky->Stick(stickingRb);
  } else {
    Log::Warning("Enemy pin template \"" + pinTemplate + "\" is missing; the limb is not pinned");
  }
  return true;
}

Routine EnemyBase::StickyVanishRoutine() {
  co_await WaitForSeconds{stickyVanishDelay};
  // One pinned limb is enough to keep the body in place; otherwise it shrinks and is destroyed,
  // not just hidden.
  if (!didStickSomething) VanishByShrink(true);
}

// ---------------------------------------------------------------- walking

Vector3 EnemyBase::BodyPosition() const { return enemyRb ? enemyRb->position() : transform()->position(); }

float EnemyBase::ZDistanceToPlayer(Vector3 position) {
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  // Infinity is beyond any finite reach, so without a level no enemy turns towards the player.
  return level ? level->ZDistanceToPlayer(position, false) : std::numeric_limits<float>::infinity();
}

void EnemyBase::CrossFadeSeconds(const std::string& state, float seconds) {
  if (animator) animator->CrossFadeInFixedTime(state, seconds);
}

void EnemyBase::CrossFadeNormalized(const std::string& state, float normalized) {
  if (animator) animator->CrossFade(state, normalized);
}

const std::string& EnemyBase::GetHitStateName() const {
  return overrideGetHitState ? newGetHitStateName : EnemyController::Settings().getHitStateName;
}

void EnemyBase::StartWalking(Vector2 newSpeedRange, float newMaxDuration) {
  if (currentState_ == State::Dead) return;
  speedRange = newSpeedRange;
  speedMaxDur = newMaxDuration;
  // The old ramp is stopped before the new one starts, so that two routines do not both write
  // currentSpeed.
  currentSpeed = newSpeedRange.x;
  StopRoutine(speedRoutine_);
  speedRoutine_ = StartRoutine(SpeedRoutine(), "EnemySpeed");
  currentState_ = State::Walking;
  CrossFadeSeconds(EnemyController::Settings().walkStateName, 0.1f);
}

Routine EnemyBase::SpeedRoutine() {
  float t = 0.f;
  // A ramp of 0 s or less would divide by zero; it gives the end speed at once.
  while (speedMaxDur > 0.f && t <= speedMaxDur) {
    // A linear ramp: from 2 to 6 over 2 s, the speed at 0.5 s is 2 + 0.25 * 4 = 3.
    currentSpeed = speedRange.x + Mathf::Clamp01(t / speedMaxDur) * (speedRange.y - speedRange.x);
    co_await WaitForEndOfFrame{};
    t += Time::deltaTime();
  }
  currentSpeed = speedRange.y;
}

void EnemyBase::TriggerInsteadOfWalk() {
  if (hasSecondIdle && animator) animator->SetBool("secondIdle", true);
}

void EnemyBase::PlayerDead() {
  if (currentState_ == State::Dead) return;
  currentSpeed = 0.f;
  // Leaving Walking also keeps FixedUpdate from calling this again in the next step.
  currentState_ = State::PlayerDead;
  CrossFadeSeconds(EnemyController::Settings().playerDeadStateName, 0.1f);
}

void EnemyBase::FixedUpdate() {
  PlayerMovementController* player = PlayerMovementController::I();
  if (currentState_ == State::Walking) {
    GameStates* states = GameStates::I();
    if (states && (states->CurrentState == GameStates::State::Lose ||
                   states->CurrentState == GameStates::State::Win))
      PlayerDead();
    if (walkToPlayerActive) {
      const auto& tuning = EnemyController::Settings();
      const Vector3 body = BodyPosition();
      // The distance matters only until the first success; afterwards the enemy follows even if
      // the player gets farther away.
      if (!walkingTowardsPlayer) {
        const float reach = overrideWalkToPlayerDistance ? walkToPlayerDistance : tuning.walkToPlayerDistance;
        if (reach >= ZDistanceToPlayer(body)) walkingTowardsPlayer = true;
      }
      if (walkingTowardsPlayer && player) {
        const Vector3 p = player->GetPosition();
        const Vector3 f = player->GetForward();
        const float o = tuning.followPlayerZOffset;
        // Aims at a point offset along the player's forward direction, with the height ignored.
        // For a body at (0, 0, 10), a player at (1, 0, 0) facing +z and an offset of 2, the
        // difference is (1, 0, -8) and the direction about (0.12, 0, -0.99).
        walkForward = Vector3(p.x - body.x + o * f.x, 0.f, p.z - body.z + o * f.z).normalized();
      }
    }
  }
  if (isScaleDownEnemy && currentState_ != State::Dead && player && player->GetPosition().z > BodyPosition().z) {
    // Passing is judged by world z. Setting Dead now makes the timer start only once; Die still
    // runs after dieDelay because BeginDeath has its own flag.
    currentState_ = State::Dead;
    EnemyDelayedCall(this, dieDelay, [this] { Die(); });
  }
}

// ---------------------------------------------------------------- push-back

void EnemyBase::PushBack(bool didArrow) { PushBack(didArrow, Vector3::zero()); }

void EnemyBase::PushBack(bool didArrow, Vector3 pushBackDir) {
  StopRoutine(pushBackRoutine_);
  // A direction without a horizontal part, such as the zero of the shorter overload, is replaced
  // by the one from the player to the enemy.
  if (pushBackDir.x * pushBackDir.x + pushBackDir.z * pushBackDir.z < Mathf::Epsilon) {
    PlayerMovementController* player = PlayerMovementController::I();
    Vector3 away = BodyPosition() - (player ? player->GetPosition() : BodyPosition());
    away.y = 0.f;
    // Without a player, or with both at the same spot, there is no direction to take, so world
    // forward stands in.
    if (away.sqrMagnitude() <= 0.f) away = Vector3::forward();
    pushedBackDir = away.normalized();
  } else {
    pushedBackDir = Horizontal(pushBackDir);
  }
  pushBackRoutine_ = StartRoutine(PushBackRoutine(didArrow), "EnemyPushBack");
}

Routine EnemyBase::PushBackRoutine(bool didArrow) {
  isPushedBack = true;
  CrossFadeSeconds(GetHitStateName(), 0.1f);
  const bool wasKinematic = enemyRb && enemyRb->isKinematic();
  // A kinematic body does not move by its velocity, so it is made dynamic for the push.
  if (enemyRb) enemyRb->SetIsKinematic(false);
  const float s = didArrow ? pushBackArrowSpeed : pushBackPlayerTouchSpeed;
  float t = 0.f;
  // The curve gives the braking share: at a speed of 4 a value of 0.25 leaves 3, and 1 stops the
  // body. A duration of 0 skips the loop and so the division.
  while (t < pushBackToStopDuration) {
    if (enemyRb)
      enemyRb->SetVelocity(pushedBackDir * s *
                           (1.f - Mathf::Clamp01(pushBackToStopCurve.Evaluate(t / pushBackToStopDuration))));
    co_await WaitForFixedUpdate{};
    t += Time::fixedDeltaTime();
  }
  if (enemyRb) enemyRb->SetIsKinematic(wasKinematic);
  isPushedBack = false;
}

}  // namespace quiver

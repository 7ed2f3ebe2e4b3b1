#pragma once
// The abstract enemy: a count of hit points, the hit and death sequences, body colour, count text
// and scale, stuck arrows, status effects (flash, freeze, fire, lightning stun), sticky death, and
// the movement vocabulary (speed ramp, turn to the player, push-back) that the subclasses drive.
// Arrows reach it through IHittable and IStickable.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "core/pools/ObjectPooler.h"
#include "engine/anim/Animator.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/WorldText.h"
#include "game/runner/BulletInGame.h"
#include "game/runner/BulletInMagazine.h"
#include "game/common/IArrowTarget.h"
#include "game/common/IHittable.h"
#include "game/common/IRunEnemy.h"
#include "game/common/IStickable.h"
#include "game/enemies/EnemyRoster.h"

namespace quiver {

class BumpGeneric;
class ScaleDown;
class EnemyEffectAttacher;
class EnemyGroup;
class EnemyGroupLevelEnd;
class Boss;
class IEnemyShield;
class BulletMergeVisual;

class EnemyBase : public engine::Behaviour, public IHittable, public IStickable, public IArrowTarget, public IRunEnemy {
 public:
  enum class State : int32_t { Idle = 0, Walking = 1, Dead = 2, PlayerDead = 3 };

  ~EnemyBase() override { EnemyRoster::Remove(this); }

  State CurrentState() const { return currentState_; }
  // The count is used up; differs from state Dead (a passed run enemy is Dead with a count left).
  bool IsDead() const { return currentCount <= 0; }
  int32_t GetCurrentCount() const override { return currentCount; }
  bool ArrowApplyForceOnDeath() const override { return arrowApplyForceOnDeath; }
  float StickArrowScale() const override { return stickArrowScale; }

  // --- scene references (all optional except where noted) ---
  engine::Ref<engine::Rigidbody> enemyRb;  // main body: moved, pushed back, distance checks
  engine::Ref<engine::CapsuleCollider> enemyCol;  // disabled at death
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Renderer> rend;  // body colour, tints and outline
  std::vector<engine::Ref<engine::Renderer>> extraRenderersForColorChange;  // body colour only
  engine::Ref<engine::WorldText> countText;
  engine::Ref<BumpGeneric> getDamagedBump;
  engine::Ref<BumpGeneric> stickBump;
  engine::Ref<ScaleDown> scaleDownHips;  // shrink at death; the vanish effect spawns at it
  engine::Ref<EnemyEffectAttacher> enemyEffectAttacher;
  engine::Ref<EnemyGroup> group;  // written by the group when it initialises
  engine::Event<EnemyBase*> onDie;  // raised once, at the first Die(), after the state became Dead
  // Optional shield that takes the enemy's hits: a behaviour that is an IEnemyShield.
  engine::Ref<engine::Behaviour> sheildBehaviour;
  bool shieldedEnemy = false;  // set at creation when sheildBehaviour is present

  // --- count, hits and arrows ---
  int32_t count = 5;         // starting hit points; reference of the scale fraction
  int32_t currentCount = 0;  // set to count when the enemy starts
  bool countActive = false;  // when false, the first effective hit kills whatever the count
  bool didHit = false;       // the count text shows only after the first hit
  ObjectPooler::ObjectType hitParticleType = ObjectPooler::ObjectType::EnemyHit1;  // spawned at every hit
  float stickArrowScale = 1.f;
  bool arrowApplyForceOnDeath = true;
  float deathForceMlp = 0.f;  // 0: the killing arrow does not push
  bool recycleOnStick = false;
  std::vector<engine::Ref<BulletInGame>> stuckArrows;  // returned to the pool when it vanishes
  bool isDeadlyEnemy = false;
  bool groupPushBack = true;
  bool isScaleDownEnemy = false;  // a run enemy: dies dieDelay after the player passed it

  // --- colour, outline and scale ---
  bool applyColorEffect = true;
  engine::Color startColor = engine::Color::red();
  engine::Color lastSetColor = engine::Color::red();
  float colorDeviationAmount = 0.f;
  engine::Ref<EnemyGroupLevelEnd> levelEndGroup;  // set when a crowd generated the enemy
  float outlineWidth = 1.f;
  float maxScale = 1.f, minScale = 0.6f;    // set at start, outside a crowd
  float startScale = 0.f, endScale = 0.f;  // crowd enemies

  // --- death and vanish ---
  float grayDelay = 0.8f;    // seconds; the grey comes after min(grayDelay, vanishDelay)
  float vanishDelay = 0.3f;  // seconds from death to the shrink
  float dieDelay = 2.f;      // seconds from passing the player to death (run enemies)
  bool destroyInsteadOfRagdoll = false;
  bool startAnimatorInactive = true;  // the group switches the animator on
  engine::Ref<Boss> boss;             // found on the same object at creation

  // --- walking and push-back ---
  engine::Vector3 walkForward = engine::Vector3::back();
  bool walkToPlayerActive = false;
  bool overrideWalkToPlayerDistance = false;
  float walkToPlayerDistance = 0.f;
  bool walkingTowardsPlayer = false;  // set once, never cleared
  engine::Vector2 speedRange;         // of the current ramp
  float speedMaxDur = 0.f;            // seconds
  float currentSpeed = 0.f;
  bool isStopping = false;
  bool hasSecondIdle = false;
  bool overrideGetHitState = false;
  std::string newGetHitStateName = "Get Hit";
  bool pushBackOnArrowStick = true;
  float pushBackPlayerTouchSpeed = 4.f;
  float pushBackArrowSpeed = 4.f;
  engine::AnimationCurve pushBackToStopCurve;  // 0..1 over the normalised push-back time
  float pushBackToStopDuration = 0.5f;         // seconds
  engine::Vector3 pushedBackDir;
  bool isPushedBack = false;

  // --- flash, freeze, lightning ---
  float flashEffectDuration = 1.f;  // seconds
  engine::AnimationCurve flashEffectCurve;
  engine::Color flashStartColor = engine::Color::black();
  engine::Color flashTargetColor = engine::Color::white();
  float freezeEffectDuration = 1.f;  // seconds
  engine::AnimationCurve freezeEffectCurve;
  engine::Color freezeStartColor = engine::Color::black();
  engine::Color freezeTargetColor = engine::Color::cyan();
  float iceSlowdownMultiplier = 0.8f;
  float iceSpeedMultiplier = 1.f;  // speed factor now
  bool lightningReadyEnemy = false;
  int32_t LightningTreshold = 5;
  int32_t lightningCounter = 0;
  float postLightningStunDuration = 3.f;  // seconds
  float postLightningCooldown = 5.f;      // seconds; raised to the stun duration at a shock
  bool lightningStunned = false;
  bool lightningCooldown = false;

  // --- sticky death ---
  bool stickyOnDeath = false;
  float stickyVanishDelay = 3.f;  // seconds
  float stickyRbMassMlp = 15.f;
  float stickyRbAngularDrag = 30.f;
  int32_t remainingSticks = 0;  // EnemyController::enemyStickCount at creation
  std::unordered_map<engine::Rigidbody*, std::pair<engine::Ref<engine::Rigidbody>, engine::Quaternion>> rbToRot;
  engine::Vector3 killingVel;
  bool didSticky = false;
  bool didStickSomething = false;

  // For the puppet subclasses.
  float defaultMuscleSpring = 0.f;
  bool kinematicWhileNotActive = false;

  // --- contracts ---
  // True when the enemy is dead after the hit (or was before). A null bullet does no damage.
  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  StickType GetStickType() override;
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos,
             engine::Vector3 stickNormal) override;
  float GetBulletLifetime() override;
  bool ScaleDownOnDestroy() override { return true; }

  // --- operations ---
  virtual void ApplyEffect(float lerpVal);
  virtual void ApplyFreezeEffect(float lerpVal);
  virtual void PostCreate() {}
  virtual void PushBack(bool didArrow);
  virtual void PushBack(bool didArrow, engine::Vector3 pushBackDir);
  virtual void ScaleUpdated() {}
  virtual void SetColor(engine::Color c);
  // Once: a second call does nothing (no second onDie, effects or arrow return).
  virtual void Die();
  bool DeathStarted() const { return deathStarted_; }
  // --- what the player's contact rules ask (IRunEnemy) ---
  bool IsRunEnemy() const override { return isScaleDownEnemy; }
  bool IsEnemyDead() const override { return currentState_ == State::Dead; }
  bool IsDeadlyEnemy() const override { return isDeadlyEnemy; }
  bool IsBossEnemy() const override { return false; }
  bool PushesGroupBack() const override { return groupPushBack; }
  IEnemyGroup* GetEnemyGroup() const override;
  void PushBackFromPlayer() override { PushBack(false); }
  // The main body's position, or the object's without one.
  engine::Vector3 BodyPosition() const override;

  // Removed from the level (the enemy eraser): dead without effects, reported through onDie so
  // its group counts it and the kill line forgets it, then destroyed whole.
  void Erase();
  // Count 0 and Die(), whatever the group's activation.
  void InstantKill();
  void InstantKill(engine::Vector3 deathForce) override;
  void DeathForce(engine::Rigidbody* rb, engine::Vector3 dir, engine::Vector3 pos) override;
  void StickyArrows(BulletInGame* lastArrow, engine::Vector3 dir) override;
  virtual void ForceWholeBody(engine::Vector3 direction, float forceAmount, engine::ForceMode forceMode) {
    (void)direction, (void)forceAmount, (void)forceMode;
  }
  virtual void PlayerDead();
  virtual void TriggerInsteadOfWalk();
  virtual void StartWalking(engine::Vector2 newSpeedRange, float newMaxDuration);
  virtual void GetHit();
  virtual void SetRagdoll(bool to) { (void)to; }
  virtual void SetStartEndScale(float newStart, float newEnd);
  virtual void Init() {}
  virtual bool StickOnce(engine::Rigidbody* stickingRb, engine::Vector3 stickPos, engine::Vector3 stickNormal);
  virtual void Freeze();
  virtual void Unfreeze() { iceSpeedMultiplier = 1.f; }
  virtual void LightningStack();

  void CheckLightning();
  void LightningShock();
  bool CanStick() const { return stickyOnDeath && remainingSticks > 0; }
  void AddArrow(BulletInGame* arrow) override;
  // Whether the arrow recorded at `index` of stuckArrows still sits in this enemy: a stuck arrow
  // is pooled after its lifetime and fired again, and its visual is then no longer ours to return.
  bool IsStillStuck(size_t index) const;
  IEnemyShield* Shield() const;
  void SetCountText();
  void SetCount(int32_t newCount);
  void ActivateOutline();
  void ActivateAnimator();
  void SetColorDeviationAmount(float newColorDeviationAmount) { colorDeviationAmount = newColorDeviationAmount; }
  void SetEnemyGroup(EnemyGroupLevelEnd* newLevelEndGroup);

 protected:
  EnemyBase() { EnemyRoster::Add(this); }  // abstract: only the enemy classes are made
  void Awake() override;  // the creation step
  void Start() override;  // the start step
  void FixedUpdate() override;  // the base per-physics-step update

  virtual engine::Routine PushBackRoutine(bool didArrow);
  virtual engine::Routine SpeedRoutine();
  engine::Routine FlashLerpRoutine();
  engine::Routine FreezeLerpRoutine();
  engine::Routine AttachedRoutine();
  engine::Routine StickyVanishRoutine();

  void SetState(State s) { currentState_ = s; }
  // LevelScript::ZDistanceToPlayer of a position; +infinity without a level.
  static float ZDistanceToPlayer(engine::Vector3 position);
  void CrossFadeSeconds(const std::string& state, float seconds);
  void CrossFadeNormalized(const std::string& state, float normalized);
  const std::string& GetHitStateName() const;
  // Shrinks scaleDownHips; on completion gives the stuck arrows back and then hides (or destroys).
  void VanishByShrink(bool destroyAfter);
  // Gives back the visuals of the arrows that still sit in the enemy.
  void ReturnStuckArrows();
  // Records an arrow with what it holds now (see IsStillStuck).
  void RecordArrow(BulletInGame* arrow);
  // Marks the death as started; false when it already was (the caller stops).
  bool BeginDeath();
  // Holds every limb of rbToRot on its recorded rotation at killingVel while the timer runs.
  void HoldLimbs(float timer);

  engine::RoutineHandle flashRoutine_, freezeRoutine_, speedRoutine_, stopRoutine_, pushBackRoutine_,
      stickyVanishRoutine_;

 private:
  // Reads the renderer's block of a slot, lets `write` change it, writes it back.
  void WriteBlock(engine::Renderer* r, engine::MaterialPropertyBlock& block, int slot,
                  const std::function<void(engine::MaterialPropertyBlock&)>& write);

  struct StuckRecord {
    engine::Ref<BulletMergeVisual> visual;
    engine::Ref<engine::Rigidbody> body;
  };
  std::vector<StuckRecord> stuckRecords_;  // parallel to stuckArrows
  bool deathStarted_ = false;
  State currentState_ = State::Idle;
  engine::MaterialPropertyBlock rendBlock_;
  bool hasRendBlock_ = false;
  std::vector<engine::MaterialPropertyBlock> extraBlocks_;  // one per extra renderer
  friend class EnemyRoster;
  size_t rosterSlot_ = 0;
};

}  // namespace quiver

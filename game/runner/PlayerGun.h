#pragma once
// One bow of the player's line-up and its shot cycle. Each cycle (one fire-rate cooldown) loads a
// fan from the magazine onto the arrow holder, moves the holder to the string, draws, holds and
// looses, and brings the holder back. Drawing and holding go on only while the finger is down.
// The string, the hands and the bow's turning show the cycle; the climax volley is a second,
// one-shot cycle that looses the regular fan times the climax multiplier.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class ArrowHoldingHand;
class BowSack;
class BumpGeneric;
class PlayerGunAnimation;
class ScalingUp;
class ZMoveBump;

class PlayerGun : public engine::Behaviour {
 public:
  enum class BowShootState : int32_t { SackStartToString = 0, SackStringToStretch = 1, WaitToShoot = 2, WaitAfterShoot = 3 };

  inline static engine::Ref<PlayerGun> Instance;  // the bow created last

  // Share of the cycle per phase, and the cooldown (s) at or below which that share is 0.
  float sackStartToStringCooldownPercentage = 0.2f, sackStartToStringMaxFireRate = 0.3f;
  float sackWaitShootCooldownPercentage = 0.1f, sackWaitShootMaxFireRate = 0.3f;
  float sackAfterShootCooldownPercentage = 0.2f, sackAfterShootMaxFireRate = 0.3f;
  engine::AnimationCurve sackStringToFullyStretchedCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve sackAfterShootToStartCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  // Cooldown seconds at the bottom (x) and top (y) of the fire-rate curve.
  engine::Vector2 minMaxFireRateCooldownRange{0.6f, 0.1f};
  bool isFireRateGlobal = true;  // take the range from PlayerShooter at every equip
  float startFireRatePercentage = 0.5f;
  float CurrentFireRatePercentage = 0.f;  // the fire-rate level, 0..1 (SetFireRatePercentage may leave it)

  float globalLerp = 0.f;  // position in the cycle, 0..1
  BowShootState shootState = BowShootState::SackStartToString;
  float sackWaitThreshold = 1.f;  // cycle position of the loose
  bool didSpawnArrows = false;    // a fan is loaded for this cycle
  float currentStretchAmount = 0.f;  // 0..1 draw of the string
  bool IsPressing = false;
  bool canShoot = true;
  bool isEquipped = false;
  bool isRock = false;         // always loads MagazineController::rock
  bool multipleExist = false;  // a multiple-boss shot is still in the air
  engine::Vector3 firstPosOffsetToSackStart;
  engine::Quaternion firstRotOffsetToSackStart = engine::Quaternion::identity();

  engine::Ref<BowSack> sack;
  engine::Ref<engine::Transform> sackStartPos;      // rest point of the holder
  engine::Ref<engine::Transform> sackStringTarget;  // the string's draw point
  engine::Ref<BumpGeneric> fireRateCollectBump;
  engine::Ref<BumpGeneric> powerUpCollectBump;
  engine::Ref<ZMoveBump> shootZMoveBump;     // the kick-back of a loose in the run
  engine::Ref<ZMoveBump> shootZMoveBumpFPS;  // and in the shooting phase
  engine::Ref<engine::GameObject> elObj;  // shown while the bow is in the run
  bool elActive = false;                  // elObj was active at creation
  std::vector<engine::Ref<engine::GameObject>> endGameClosedObjs;  // hidden in the level-end pose
  engine::Ref<engine::GameObject> shadowObj;                        // shown in the run pose only
  engine::Ref<ScalingUp> scaleUp;  // the respawn scale effect of an equip with a delay
  // Equip poses (local): run, level end, merge view (Euler degrees for the merge rotation).
  engine::Vector3 localPosInGame, localScaleInGame = engine::Vector3::one();
  engine::Quaternion localRotInGame = engine::Quaternion::identity();
  engine::Vector3 localPosEndGame, localScaleEndGame = engine::Vector3::one();
  engine::Quaternion localRotEndGame = engine::Quaternion::identity();
  engine::Vector3 localPosMerge, localRotMerge, localScaleMerge = engine::Vector3::one();
  int fireRateChanges = 0;  // FireRateCollect calls so far: a delayed re-apply skips a bow that took one

  // Presentation.
  engine::Ref<ArrowHoldingHand> leftHand, rightHand;
  engine::Ref<PlayerGunAnimation> anim;
  engine::Ref<engine::LineRenderer> bowString;  // three points: left tip, draw point, right tip
  engine::Ref<engine::Transform> leftBowStringPos, rightBowStringPos;
  float bowStringStretchDistance = 2.f;  // draw distance at full draw for the starting scale
  float startXScale = 1.f;
  float debugStretchAmount = 0.f;
  engine::Ref<engine::Transform> bowStretchScaleTarget;
  engine::Vector3 bowStretchScaleMinStretch = engine::Vector3::one();
  engine::Vector3 bowStretchScaleMaxStretch = engine::Vector3::one();
  engine::AnimationCurve bowStretchScaleCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve sackAfterShootStringReleaseCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float sackAfterShootStringReleasePercentage = 0.1f;  // share of the cooldown of the snap-back
  engine::Ref<engine::Transform> gunParent;  // turns toward the aim point
  engine::Vector3 gunLookTargetPoint;
  engine::Ray LastRay;                       // the crosshair ray of the last aim in the shooting phase
  engine::Vector3 shadowOffset;

  // Climax volley.
  bool climaxMultiplierCame = false;
  int32_t climaxMultiplier = 1;
  float climaxWaitAfterArrowsMultiplied = 0.5f;
  bool waitingForClimaxShoot = false;
  bool multiplicationWaiting = false;

  // Finger down / up for this bow.
  void StartPressing();
  void StopPressing();
  // Throws the loaded fan away and restarts the cycle (globalLerp kept).
  void StartPressingRoutine();
  // Throws the loaded fan away and stops the cycle.
  void PrePressingRoutine();
  // Level = clamp01(level + amount).
  void FireRateCollect(float amount);
  // Sets the level without clamping.
  void SetFireRatePercentage(float newRate) { CurrentFireRatePercentage = newRate; }
  // PlayerShooter's fire-rate curve at the level (not clamped).
  float GetCurrentFireRatePercentage() const;
  // Seconds per cycle: max(x + (y - x) p, 0.005), p the percentage clamped to 0..1.
  float GetCurrentFireRateCooldown() const;
  // Moves the bow toward its run (endGame false) or level-end pose with newOffset; shows or hides
  // its run objects; the cycle starts over from 0.
  void GunPreEquiped(bool endGame, engine::Vector3 newOffset, float delay);
  // The same, and the bow joins the line-up: a fresh fan and cycle, shooting allowed 0.2 s later
  // (or when the respawn effect of a positive delay ends), the run's starting fire rate.
  void GunEquipped(bool endGame, engine::Vector3 newOffset, float delay);
  // Looses the loaded fan.
  void Shoot();
  // An arrow of a multiple-boss shot stuck: the next loose waits multipleBossAfterDelay more.
  void MultipleStick();
  // The aim point: along the crosshair ray in the shooting phase, straight ahead otherwise.
  void Aim();
  void UpdateLineRendererTips();
  void UpdateLineRendererCenter();
  float GetStretchDistance() const;
  // Restarts the string's snap-back.
  void ReleaseString();
  void DebugStretchChanged();
  // One bonus volley of arrowCount x the arrows per shot; postShootCallback postShootWait s after it.
  void ClimaxEndShot(int32_t arrowCount, float postShootWait, std::function<void()> postShootCallback);
  // The climax sign landed on the bow.
  void ClimaxMultiplierCame(int32_t multiplier);

  // The phase shares for cooldown c: holder-to-string t, hold r, return o and draw end b.
  struct Shares {
    float t = 0.f, r = 0.f, o = 0.f, b = 1.f;
  };
  Shares ComputeShares(float cooldown) const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  static engine::Routine PressingRoutine(engine::Ref<PlayerGun> self);
  bool Step();  // one step of the cycle; true when it advanced
  void LoadFan();
  void Loose();
  float SlowEnd() const { return minMaxFireRateCooldownRange.x; }
  void ShowRunObjects(bool endGame);
  void StartEquipMove(bool endGame, engine::Vector3 newOffset);
  static engine::Routine EquipMove(engine::Ref<PlayerGun> self, engine::Vector3 pos, engine::Quaternion rot,
                                   engine::Vector3 scale);

  static engine::Routine StringRelease(engine::Ref<PlayerGun> self);
  static engine::Routine ClimaxArrowRoutine(engine::Ref<PlayerGun> self, int32_t multiplier, float postShootWait,
                                            std::function<void()> postShootCallback);
  void MoveSackToString(float k);
  void RecordSackOffsets();
  void HandsSpawned();
  void HandsShoot();

  Shares shares_;
  engine::RoutineHandle stringRoutine_;
  engine::RoutineHandle climaxRoutine_;
  engine::RoutineHandle pressingRoutine_;
  engine::RoutineHandle multipleRoutine_;
  engine::RoutineHandle multipleStickCall_;
  engine::RoutineHandle equipRoutine_;
};

}  // namespace quiver

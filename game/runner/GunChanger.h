#pragma once
// The player's bow line-up: bows of one tier side by side behind the lead bow. Equips the merge
// phase's bow for the run and the lead bow for the shooting phase, rebuilds the line-up when the
// count or tier of bows changes, passes the finger and the aim to every bow, re-counts loaded fans
// when the arrows per shot change, and holds the tuning the bow and arrow parts share.
#include <cstdint>
#include <vector>

#include "core/base/Singleton.h"
#include "core/feedback/TimeController.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class GenericFollower;
class PlayerGun;

class GunChanger : public Singleton<GunChanger> {
 public:
  enum class SpawnType : int32_t { None = 0, Upgrade = 1, Downgrade = 2 };

  std::vector<engine::Ref<PlayerGun>> guns;  // the line-up; the first is the lead bow
  engine::Ref<engine::Transform> gunParent;  // parent and anchor of the bows
  float eachGunXOffset = 0.8f;
  float eachGunZOffset = 0.5f;
  int32_t lastCount = 1;
  int32_t lastGunIndex = 0;
  // Raised with the bow tier after every rebuild of the line-up (the bow-upgrade gates listen).
  engine::Event<int32_t> onGunIndexChanged;
  bool AllGunsReady = true;  // the bows' draws wait while false
  bool protectFirerateOnUpgade = false;
  float lastFireratePercent = 1.f;
  float inGameEquipDuration = 0.5f;
  engine::AnimationCurve inGameEquipCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  // Holder travel to the string per axis (0..1 -> 0..1).
  engine::AnimationCurve sackStartToTargetX = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve sackStartToTargetY = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve sackStartToTargetZ = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  // Multiple-boss arrows.
  engine::Vector2 multipleBossArrowToPosDelayRange{0.f, 0.2f};
  engine::Vector2 multipleBossArrowToPosDurationRange{0.2f, 0.5f};
  float bossMaxDistance = 30.f;
  engine::AnimationCurve multipleBossArrowToPosCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  int32_t ringCount = 5;
  int32_t eachRingArrowCount = 24;
  float eachRingDistance = 1.5f;
  engine::Vector2 zDistanceRange{-1.f, 1.f};
  float multipleBossAfterDelay = 2.f;
  float multipleBossCannotStickDelay = 5.f;
  float multipleArrowTrailLifetime = 0.4f;
  bool bulletFollowerActive = true;
  float bulletFollowerDelay = 0.4f;
  engine::Ref<GenericFollower> bulletFollower;
  float bulletFollowerReturnDelay = 1.f;
  TimeController::TimeChangeProperties timeSlowOnCam;
  bool didReturn = false;
  bool bossDusme = true;
  bool bossInstaKill = true;

  // Collect-effect bookkeeping.
  engine::Ref<engine::Transform> particleHolder;
  engine::Ref<engine::GameObject> lastGunParticle;
  engine::Ref<engine::GameObject> go;
  float stackLastParticleDur = 0.8f;
  float lastParticleTime = -1e30f;
  bool isLastParticlePositive = false;

  // newGun becomes the whole line-up.
  void Equip(PlayerGun* newGun, bool endGame);
  // The same, the final equip held until the flying-arrow pool is ready; delay is not used.
  void EquipWithDelay(PlayerGun* newGun, bool endGame, float delay);
  // count bows of tier index (out of range: the run's tier); a count below 1 builds one bow.
  void MultipleGuns(int32_t count, int32_t index, SpawnType newType);
  void Increment(bool protectFirerate);
  void Decrement(bool protectFirerate);
  void Min();
  void Max();
  // The run's tier becomes `to`, clamped to the tiers the run may use.
  void SetGunIndex(int32_t to, bool particle);
  bool HasMaxGun() const;
  bool IsMaxGun(int32_t index2check) const;
  void StartPressing();
  void StopPressing();
  void Aim();
  void ArrowCountChanged();
  // Ends the multiple-boss follow camera, once until the next loose clears didReturn.
  void ReturnBulletFollower();

  // N, the number of bow tiers (0 without the merge phase's list).
  int32_t TierCount() const;

 protected:
  void Update() override;

 private:
  void RemoveBow(PlayerGun* gun);
  PlayerGun* MakeBow(int32_t index, engine::Vector3 offset);
  int rebuilds_ = 0;  // a ready call of an earlier rebuild must not mark a later one ready
  void Rebuild(SpawnType type);
};

}  // namespace quiver

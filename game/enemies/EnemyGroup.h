#pragma once
// One encounter: enemies and limb bosses that are initialised once, activated once, and report
// once through onAllDead when every member counted at initialisation has died.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/common/IEnemyGroup.h"
#include "game/common/IInittable.h"

namespace quiver {

class EnemyBase;
class EnemyBoss;
class Boss;
class PlayerCollectible;

class EnemyGroup : public engine::Behaviour, public IInittable, public IEnemyGroup {
 public:
  enum class InitType : int32_t { Creation = 0, ArrowsReady = 1, Distance = 2 };

  engine::Ref<engine::Transform> groupCenter;  // the group's own transform when missing
  std::vector<engine::Ref<EnemyBase>> enemies;
  std::vector<engine::Ref<EnemyBoss>> bosses;
  InitType initType = InitType::ArrowsReady;
  float initDistance = 35.f;
  bool activateWhenNear = true;
  float activateDistance = 10.f;
  bool walkingEnemies = true;  // false: activation puts the enemies in their second idle pose
  bool overrideSpeed = false;
  engine::Vector2 speedRange = engine::Vector2(1.f, 1.f);
  float maxDur = 0.f;  // seconds
  bool activateBossReached = false;
  bool spawnCollectible = true;
  engine::Ref<engine::Transform> collectibleSpawnTarget;  // the group's own transform when missing
  bool canDieBeforeActivation = false;
  bool getHitStop = true;
  bool bumpActive = true;
  bool flashActive = true;
  bool activateOutlineOnDistance = true;
  bool isClimaxGroup = false;
  bool groupPushBack = true;
  bool startFollowingAfter = true;
  bool isTutorial = false;
  bool didInit = false;

  // Run-time.
  bool didActivate = false;
  std::vector<engine::Ref<EnemyBase>> aliveEnemies;
  std::vector<engine::Ref<EnemyBoss>> aliveBosses;
  std::vector<engine::Ref<PlayerCollectible>> collectibles;
  engine::Ref<Boss> boss;
  bool canDistanceInit = false;
  bool outlineActivated = false;
  bool animationActivated = false;
  float outlineActivateDistance = 8.f;
  float animationActivateDistance = 13.f;
  // Set at creation; while set the per-physics-step checks do not run. The crowd clears it at
  // the end of its generation; a plain group clears it at its start only with runDistanceChecks.
  bool waitingForRunner = true;
  // Plain groups: run the distance checks (outline, animation, Distance init, activation) from
  // their start on. Off by default, so plain groups wake only through explicit calls.
  bool runDistanceChecks = false;

  engine::Event<EnemyGroup*> onAllDead;

  // --- what the run asks of the group (IEnemyGroup); its all-dead signal follows onAllDead ---
  engine::Event<IEnemyGroup*>& AllDeadEvent() override { return allDeadSignal_; }
  bool AreAllEnemiesDead() const override { return AllEnemiesDead(); }
  bool IsClimaxGroup() const override { return isClimaxGroup; }
  bool PushesGroupBack() const override { return groupPushBack; }
  void PushBackGroup() override { PushBack(); }
  void ActivateGroup() override { Activate(); }
  bool StartsFollowingAfter() const override { return startFollowingAfter; }
  // Every muscle of its puppet members gets the blast (impulse) from `from`.
  void BlastBodies(engine::Vector3 from, float force, float range, float upwards) override;

  // True when both living lists are empty, also before the group initialised.
  bool AllEnemiesDead() const { return aliveEnemies.empty() && aliveBosses.empty(); }
  bool IsActive() const { return didActivate; }
  bool InitOnDistance() const { return initType == InitType::Distance; }

  void Init() override;
  virtual void OnEnemyDie(EnemyBase* enemy);
  void OnBossDie(EnemyBoss* deadBoss);
  virtual void AllDead();
  virtual void Activate();
  void PushBack();

 protected:
  void Start() override;
  void FixedUpdate() override;
  // Places the pickup bundle above the spawn target.
  void SpawnCollectibles();
  // Listens to the members' deaths and copies the lists into the living lists.
  void Subscribe(bool initEnemies);

 private:
  engine::Event<IEnemyGroup*> allDeadSignal_;
};

}  // namespace quiver


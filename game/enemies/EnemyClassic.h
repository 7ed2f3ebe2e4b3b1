#pragma once
// The enemy of the run and the shooting phase whose walking is driven by velocity: each physics
// step it turns its main body towards walkForward and moves along its facing at currentSpeed x
// speedMlp x iceSpeedMultiplier. A hit stops it for a moment and pushes it back by running
// speedMlp negative and up again; at death it falls limp (or plays "Death"). With isBoss it is the
// classic boss of a boss level, with the long boss push-back of the rewarded booster.
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"

namespace quiver {

class EnemyClassic : public EnemyBase {
 public:
  inline static engine::Ref<EnemyClassic> bossInstance;  // the last created with isBoss

  std::vector<engine::Ref<engine::Rigidbody>> ragdollRbs;  // the first is thrown by InstantKill(force)
  float knockBackMultiplierPlayer = 3.f;
  float knockBackMultiplierArrow = 3.f;
  bool isBoss = false;
  engine::Ref<engine::GameObject> bossFailTrigger;  // hidden during a boss push-back
  bool isStoppingOnPassPlayerZ = true;  // off: a run enemy dies only 15 units after the player passed
  bool dieOnPushBack = false;
  float speedMlp = 1.f;  // driven by the push-backs
  bool bossAttacked = false;

  using EnemyBase::InstantKill;
  using EnemyBase::PushBack;

  bool IsBossEnemy() const override { return isBoss; }
  void PostCreate() override;
  void Die() override;
  void InstantKill(engine::Vector3 deathForce) override;
  void PlayerDead() override;
  void GetHit() override;
  void SetRagdoll(bool to) override;

  // The boss push-back: four times the player-touch push, not stopped by (and not stopping) the
  // push-backs of hits.
  void BossPushbackDrive();
  void BossAttack();

 protected:
  void FixedUpdate() override;
  engine::Routine PushBackRoutine(bool didArrow) override;
  engine::Routine BossPushbackRoutine(bool didArrow);
  // The stop after a hit.
  engine::Routine GG(float duration);

 private:
  // The common push-back: speedMlp from -startFactor x k back to 0 by the curve, a pause, then up
  // to 1. The boss push-back shows the fail trigger again before the pause.
  engine::Routine PushBackCommon(bool didArrow, float startFactor, bool showFailTrigger);
};

}  // namespace quiver

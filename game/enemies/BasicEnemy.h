#pragma once
// The puppet enemy: an EnemyBase whose body is a puppet walked at the player by a walk-to-target
// controller. A stuck arrow pushes the whole enemy back or shoves the struck muscle by body part;
// at death the puppet goes limp for good and the enemy shrinks away (or dies a sticky death).
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetBalance.h"
#include "engine/puppet/WalkToTargetController.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyWalkInput.h"

namespace quiver {

class BasicEnemy : public EnemyBase {
 public:
  engine::Ref<engine::Puppet> ragdollPuppet;
  engine::Ref<engine::PuppetBalance> balancePuppet;
  engine::Ref<EnemyWalkInput> enemyAI;
  engine::Ref<engine::WalkToTargetController> walkController;
  float allUnpinMlp = 1.f, allForceMlp = 1.f;
  float armUnpinMlp = 1.f, armForceMlp = 1.f;  // arm, hand and prop muscles
  float spineUnpinMlp = 1.f, spineForceMlp = 1.f;
  float headUnpinMlp = 1.f, headForceMlp = 1.f;

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos,
             engine::Vector3 stickNormal) override;
  void Die() override;
  void ForceWholeBody(engine::Vector3 direction, float forceAmount, engine::ForceMode forceMode) override;
  void PlayerDead() override;
  void StartWalking(engine::Vector2 newSpeedRange, float newMaxDuration) override;
  void SetRagdoll(bool to) override;
  void SetStartEndScale(float newStart, float newEnd) override;
  void Init() override;
  bool StickOnce(engine::Rigidbody* stickingRb, engine::Vector3 stickPos, engine::Vector3 stickNormal) override;

  // The unpin and force factors of a muscle's body part (the table of extra factors).
  void GroupFactors(engine::MuscleGroup group, float& unpin, float& force) const;

 protected:
  void PostCreate() override;
  void Start() override;
  engine::Routine PushBackRoutine(bool didArrow) override;
  // The muscle spring at scale s: s^2 x the spring the puppet started with.
  void ScaleSpring(float s);
  // Death up to the vanish; the variants differ only in when the grey comes.
  void DieSteps(bool greyAtOnce);
  // Hit without the frost for the camera-arrow variant.
  bool PuppetHit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal, bool canFreeze);
  // Brings every muscle under the hips, so the shrink of the hips takes the whole body.
  void GatherUnderHips();

  bool springCaptured_ = false;
};

}  // namespace quiver

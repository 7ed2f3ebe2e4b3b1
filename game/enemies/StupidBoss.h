#pragma once
// The ragdoll boss: an EnemyBase whose body is a puppet. It walks its main body straight at the
// main camera and stops 3 units short, shrinks with its count, is pushed back or has the struck
// muscle shoved by stuck arrows, is knocked flying by an arrow in one of its killing muscles, and
// stays a limp ragdoll when dead.
#include <vector>

#include "engine/puppet/Puppet.h"
#include "game/enemies/EnemyBase.h"

namespace quiver {

class StupidBoss : public EnemyBase {
 public:
  engine::Ref<engine::Puppet> puppet;
  std::vector<int32_t> killingMuscles;
  float forceMlp = 1.4f;
  float unpinMlp = 1.f;
  float forceMlpCamFollow = 10.f;
  float unpinMlpCamFollow = 1.f;
  float moveSpeed = 2.f;          // units per second
  float rotateBlendSpeed = 12.f;  // slerp factor per second
  engine::Vector3 hitVel;
  engine::RoutineHandle hitVelocityRoutine;

  // The knocked-down flag: true while a knock-flight runs (not the count's IsDead).
  bool isDead() const { return knockedDown_; }
  void SetIsDead(bool to) { knockedDown_ = to; }

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos,
             engine::Vector3 stickNormal) override;
  void Die() override;
  void StartWalking(engine::Vector2 newSpeedRange, float newMaxDuration) override;
  void SetStartEndScale(float newStart, float newEnd) override;
  void Init() override;
  // A strike on a killing muscle of a living boss starts the knock-flight (when bossDusme is on).
  void MuscleHit(int32_t index, engine::Vector3 dir);

 protected:
  void PostCreate() override;
  void Start() override;
  void FixedUpdate() override;
  engine::Routine PushBackRoutine(bool didArrow) override;

 private:
  void Die(engine::Rigidbody* stuckRb, engine::Vector3 dir);
  engine::Routine BossFly(engine::Ref<engine::Rigidbody> stuckRb, engine::Vector3 dir);
  // The multiple-boss share of each factor, once per boss.
  void ShareFactorsForRings();

  bool knockedDown_ = false;
  bool factorsShared_ = false;
  bool springCaptured_ = false;
};

}  // namespace quiver

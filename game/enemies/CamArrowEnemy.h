#pragma once
// The puppet enemy variant that every stuck arrow throws along the arrow's path, instead of a
// push-back or a muscle shove.
#include "game/enemies/BasicEnemy.h"

namespace quiver {

class CamArrowEnemy : public BasicEnemy {
 public:
  engine::Vector3 hitVel;
  engine::RoutineHandle hitVelocityRoutine;

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos,
             engine::Vector3 stickNormal) override;
  void Die() override;
  // The throw of Stick without recording an arrow.
  void StickFake(engine::Vector3 dir, engine::Rigidbody* stuckRb);

 private:
  engine::Routine ThrowRoutine(engine::Ref<engine::Rigidbody> struck);
};

}  // namespace quiver

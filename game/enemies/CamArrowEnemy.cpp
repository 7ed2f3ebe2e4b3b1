/*
 * A variant of the puppet enemy that is thrown by arrows instead of being pushed back. StickFake
 * computes hitVel and kicks the muscles, then ThrowRoutine holds the struck body at that velocity
 * while it sinks. Hits do not freeze it, and it turns grey at once on death.
 */
#include "game/enemies/CamArrowEnemy.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyController.h"

using namespace engine;

namespace quiver {

bool CamArrowEnemy::Hit(std::shared_ptr<BulletInMagazine> hitBullet, Vector3 pos, Vector3 normal) {
  return PuppetHit(std::move(hitBullet), pos, normal, false);
}

void CamArrowEnemy::Die() {
  if (!BeginDeath()) return;
  DieSteps(true);
}

void CamArrowEnemy::Stick(BulletInGame* arrow, Rigidbody* stuckRb, Vector3 stickPos, Vector3 stickNormal) {
  (void)stickPos, (void)stickNormal;
  if (!arrow) return;
  RecordArrow(arrow);
  if ((IsDead() && stickyOnDeath) || didSticky) return;
  StickFake(arrow->GetVelocityDirection(), stuckRb);
}

void CamArrowEnemy::StickFake(Vector3 dir, Rigidbody* stuckRb) {
  const auto& tuning = EnemyController::Settings();
  // Only the level direction counts before the lift is added: (3, -2, 4) becomes (0.6, 0, 0.8),
  // and a lift of 1 then gives about (0.42, 0.71, 0.57).
  Vector3 d(dir.x, 0.f, dir.z);
  d = d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero();
  d = (d + Vector3::up() * tuning.newBossArrowsUpwards).normalized();
  hitVel = d * tuning.newBossArrowsVelocity;
  if (ragdollPuppet)
    for (const Muscle& m : ragdollPuppet->muscles)
      if (m.rigidbody)
        m.rigidbody->AddForce(d * Random::Range(tuning.newBossArrowsForceRange.x, tuning.newBossArrowsForceRange.y),
                              ForceMode::VelocityChange);
  // Both throws would write hitVel, so a new arrow ends the running one.
  StopRoutine(hitVelocityRoutine);
  hitVelocityRoutine = StartRoutine(ThrowRoutine(Ref<Rigidbody>(stuckRb)), "CamArrowEnemyThrow");
}

Routine CamArrowEnemy::ThrowRoutine(Ref<Rigidbody> struck) {
  const auto& tuning = EnemyController::Settings();
  float timer = tuning.newBossVelocitySetDuration;
  while (timer > 0.f) {
    if (struck) struck->SetVelocity(hitVel);
    co_await WaitForFixedUpdate{};
    // Acts as gravity on the held velocity: a rate of 20 with steps of 0.02 takes 0.4 off each
    // step.
    hitVel -= Vector3::up() * tuning.newBossYVelDecreaseRate * Time::fixedDeltaTime();
    timer -= Time::fixedDeltaTime();
  }
  // A throw that ends after the killing hit leaves the dead puppet limp: it is not revived.
  if (ragdollPuppet && CurrentState() != State::Dead) ragdollPuppet->SetState(PuppetState::Alive);
}

}  // namespace quiver

#pragma once
// The walk input of the limb boss: steers its character controller at a target (along the
// straight-line navigator while seeking, else straight), stops at a distance and reports a stop
// at which it may attack, at most once per resetCooldown; passes the leg and crawl values on.
#include "engine/puppet/PuppetBalance.h"
#include "engine/puppet/WalkToTargetController.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class BossWalkInput : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> moveTarget;  // none: stand still
  float stoppingDistance = 0.5f;
  float stoppingThreshold = 1.5f;
  engine::StraightLineNavigator navigation;
  float legVal = 1.f;
  float crawling = 0.f;
  engine::Ref<engine::PuppetBalance> targetPuppet;  // no attack while it reports unpinned
  float moveSpeedNormal = 0.8f;
  bool canAttack = true;
  float resetCooldown = 2.f;
  engine::Event<> onStopped;
  bool isStoppedSuccess = false;
  engine::Ref<engine::WalkToTargetController> controller;

  bool CanAttack() const;
  void ResetDelayed();
  void StopAttacking() { canAttack = false; }

 protected:
  void Update() override;

 private:
  engine::RoutineHandle reset_;
};

}  // namespace quiver

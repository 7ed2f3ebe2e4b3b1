#pragma once
// The ballista's firing: from fireStartDistance before the player reaches it until the player is
// 5 units past, it plays "Fire Anim" every shootPeriod and releases a copy of its arrow along the
// copy's right axis. The release comes from the animation's "Fire" event when fireOnAnimationEvent
// is set, else with each shot.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class EnemyBalistaFireBehaviour : public engine::Behaviour {
 public:
  bool isFiring = false;
  float fireStartDistance = 15.f;
  engine::Ref<engine::Animator> anim;
  float shootPeriod = 2.f;  // seconds
  std::string arrowToFireSample;  // template of the fired arrow
  engine::Ref<engine::Transform> firePoint;  // where it leaves, along its right axis; own transform when unset
  float arrowSpeed = 5.f;
  float arrowLife = 8.f;  // seconds
  bool fireOnAnimationEvent = false;

  // Releases one arrow; the copy is returned (null without a sample).
  engine::GameObject* FireEvent();
  void Dead();

 protected:
  void Start() override;

 private:
  engine::Routine WaitForPlayer();
  engine::Routine ShotLoop();
  bool dead_ = false;
};

}  // namespace quiver

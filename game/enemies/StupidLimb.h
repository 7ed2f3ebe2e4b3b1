#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/enemies/StupidBoss.h"

namespace quiver {

// On a limb of the ragdoll boss: forwards a hit to the boss by muscle index.
class StupidLimb : public engine::Behaviour {
 public:
  int32_t index = 0;
  engine::Ref<StupidBoss> stupidBoss;

  void Hit(engine::Vector3 dir) {
    if (stupidBoss) stupidBoss->MuscleHit(index, dir);
  }

 protected:
  void Awake() override { stupidBoss = engine::Ref<StupidBoss>(GetComponentInParent<StupidBoss>(true)); }
};

}  // namespace quiver

#pragma once
// Starts the climax sign following the object that reached it.
#include "game/runner/FollowerClimaxNumerator.h"
#include "game/track/LayerTrigger.h"

namespace quiver {

class ClimaxFollowerTrigger : public LayerTrigger {
 public:
  engine::Ref<FollowerClimaxNumerator> climaxFollower;

 protected:
  void Fire(engine::Collider* other) override {
    if (FollowerClimaxNumerator* follower = climaxFollower.get()) follower->StartFollow(other->transform());
  }
};

}  // namespace quiver

#pragma once
// The level object of one scene load: where the player is, and distances measured from it.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class LevelScript : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Player;            // the player's root
  engine::Ref<engine::Transform> PlayerLookTarget;  // the point on the player that gates look at

  // comparedPos.z minus the z of the player (or of its look target): positive ahead of the player.
  // +infinity while that transform is missing, so distance wake-ups stay asleep.
  float ZDistanceToPlayer(engine::Vector3 comparedPos, bool toLookTarget) const;
};

}  // namespace quiver

#pragma once
// Marks an enemy projectile: the player's contact rules lose the level on touching it.
#include "engine/scene/Behaviour.h"

namespace quiver {

class EnemyProjectile : public engine::Behaviour {};

}  // namespace quiver

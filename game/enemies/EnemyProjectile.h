#pragma once
// Marks an enemy projectile: the player's contact rules lose the level on touching it.
#include "engine/scene/Behaviour.h"
#include "game/common/IEnemyProjectile.h"

namespace quiver {

class EnemyProjectile : public engine::Behaviour, public IEnemyProjectile {};

}  // namespace quiver

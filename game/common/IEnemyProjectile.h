#pragma once
// Marks an enemy's projectile for the player's contact rules (the enemies sit above the run).
namespace quiver {

class IEnemyProjectile {
 public:
  virtual ~IEnemyProjectile() = default;
};

}  // namespace quiver

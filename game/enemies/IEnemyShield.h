#pragma once
// What an enemy asks of the shield that takes its hits (the shield itself is a track object).
#include <memory>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace quiver {

class BulletInMagazine;

class IEnemyShield {
 public:
  virtual ~IEnemyShield() = default;
  // The shield's answer stands for the enemy's: true when the hit ended what it guards.
  virtual bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) = 0;
  // The shield carries the enemy's count.
  virtual void SetCount(int newCount) = 0;
};

}  // namespace quiver

#pragma once
// What an arrow can hit. The target applies the hit itself; the answer is its own verdict (an
// enemy answers whether the hit killed it); arrows ignore it.
#include <memory>

#include "engine/math/Vector3.h"

namespace quiver {

class BulletInMagazine;  // the arrow kind (game/runner)

class IHittable {
 public:
  virtual ~IHittable() = default;
  // `pos` and `normal` are world vectors of the contact.
  virtual bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) = 0;
};

}  // namespace quiver

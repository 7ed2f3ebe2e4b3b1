#pragma once
// A flying arrow: a pooled physics body that carries one magazine bullet and an arrow visual.
// Made from the flying-arrow template and pooled by ObjectPoolerBullet.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/runner/BulletInMagazine.h"

namespace engine {
class Rigidbody;
}

namespace quiver {

class BulletMergeVisual;

class BulletInGame : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rb;  // the arrow's rigid body
  engine::Ref<BulletMergeVisual> visual;
  engine::Vector3 targetScale = engine::Vector3::one();  // the arrow's full scale

  std::shared_ptr<BulletInMagazine> BulletTemplate() const { return bulletTemplate_; }

 private:
  std::shared_ptr<BulletInMagazine> bulletTemplate_;
};

}  // namespace quiver

#pragma once
// A flying arrow: a pooled physics body that carries one magazine bullet and an arrow visual.
// Made from the flying-arrow template and pooled by ObjectPoolerBullet.
#include <memory>
#include <utility>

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
  engine::Ref<engine::Rigidbody> attachedRb;  // the body it stuck to; none before it sticks
  bool postPipeArrow = false;                 // the arrow has come out of a pipe

  std::shared_ptr<BulletInMagazine> BulletTemplate() const { return bulletTemplate_; }
  void SetBulletTemplate(std::shared_ptr<BulletInMagazine> bullet) { bulletTemplate_ = std::move(bullet); }
  engine::Rigidbody* GetAttachedRb() const { return attachedRb.get(); }
  void SetPostPipe(bool newState) { postPipeArrow = newState; }
  bool GetPostPipe() const { return postPipeArrow; }

  // Gives the visual back to the arrow-visual pool; nothing without a visual (or a pool).
  void ReturnVisual();

 private:
  std::shared_ptr<BulletInMagazine> bulletTemplate_;
};

}  // namespace quiver

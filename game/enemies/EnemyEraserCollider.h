#pragma once
// A box or sphere of the level that, when the merge board publishes its arrows' damage, removes
// every enemy inside it. An enemy is erased through itself, so its group counts it and the kill
// line forgets it; a puppet's limbs go with their enemy and are not destroyed one by one.
#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace quiver {

class EnemyEraserCollider : public engine::Behaviour {
 public:
  enum class EraserShape : int32_t { BOX = 0, SPHERE = 1 };

  EraserShape eraserShape = EraserShape::BOX;
  engine::Vector3 centerOffset;                     // world axes
  engine::Vector3 boxSize = engine::Vector3::one();  // full size, world-aligned
  float sphereRadius = 1.f;
  int32_t enemyMask = 0;  // layers that are erased

  void Erase();

 protected:
  void Start() override;
};

}  // namespace quiver

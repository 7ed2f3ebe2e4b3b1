#pragma once
// Added to the struck limb of a sticky death: pins the limb to the first wall it touches.
#include <cstdint>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EnemyBase;

class StickyLimb : public engine::Behaviour {
 public:
  engine::Ref<EnemyBase> enemy;
  engine::Ref<engine::Rigidbody> rb;
  int32_t layers = 0;  // layer mask of the walls
  bool didInit = false;
  bool didStick = false;

  void Init(EnemyBase* newEnemy, engine::Rigidbody* newRb, int32_t newLayers);
  // At most one pin per limb.
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace quiver

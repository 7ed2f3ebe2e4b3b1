#pragma once
// A plain surface that arrows stick in for a while.
#include "engine/scene/Behaviour.h"
#include "game/common/IStickable.h"

namespace quiver {

class StickableSurface : public engine::Behaviour, public IStickable {
 public:
  float bulletLifetime = 0.5f;

  StickType GetStickType() override { return StickType::Parent; }
  void Stick(BulletInGame*, engine::Rigidbody*, engine::Vector3, engine::Vector3) override {}
  float GetBulletLifetime() override { return bulletLifetime; }
  bool ScaleDownOnDestroy() override { return false; }
};

}  // namespace quiver

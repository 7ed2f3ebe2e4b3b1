#pragma once
// A row of small dartboards one behind the other: every arrow that sticks takes the front board,
// which the holder sends to the door station, and the rest close up.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/common/IStickable.h"
#include "game/track/LocalParticlePool.h"

namespace quiver {

class OneHitDartsHolder;

class OneHitDartColumn : public engine::Behaviour, public IStickable {
 public:
  std::vector<engine::Ref<engine::Transform>> dartboardTransforms;  // front first
  engine::Ref<engine::Collider> collider;
  engine::Ref<LocalParticlePool> hitParticlePool;
  std::vector<engine::Vector3> positions;  // recorded at start
  engine::Ref<OneHitDartsHolder> oneHitDartsHolder;
  StickType stickType = StickType::Parent;
  bool inCooldown = false;

  StickType GetStickType() override { return stickType; }
  void Stick(BulletInGame* arrow, engine::Rigidbody* stuckRb, engine::Vector3 stickPos, engine::Vector3 stickNormal) override;
  float GetBulletLifetime() override { return 1000.f; }
  bool ScaleDownOnDestroy() override { return true; }
  void ShrinkRemainingDarts();

 protected:
  void Start() override;
};

}  // namespace quiver

#pragma once
// A rolled-up carpet that unrolls a little with every hit and releases its gift when its health
// is gone: damage alone reaches rollCompleteTreshold of the way, the killing hit the rest.
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/common/IHittable.h"
#include "game/runner/PlayerCollectible.h"

namespace quiver {

class RollRewardMaster : public engine::Behaviour, public IHittable {
 public:
  engine::Ref<engine::Transform> rollDeformer;
  engine::Ref<engine::Transform> rollEndReference;
  float rollCompleteTreshold = 0.3f;
  int32_t beginHealth = 30;
  int32_t currentHealth = 1;
  engine::Ref<engine::Text> textMesh;
  engine::Vector3 rollDeformerPos0;
  float rollPeriod = 0.2f;
  bool alive = true;
  engine::Ref<engine::Collider> col;
  engine::Ref<PlayerCollectible> playerCollectible;

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void TakeDamage(int32_t amount);
  // The share of the path that `damage` taken so far reaches (a zero begin health counts as full).
  float RatioFor(int32_t health) const;

 protected:
  void Start() override;

 private:
  engine::Routine Roll(float ratio, bool thenGift);
  void ActivateGift();
  engine::RoutineHandle rollRoutine_;
};

}  // namespace quiver

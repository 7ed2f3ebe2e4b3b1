#pragma once
// Two look points ahead of the player: a precise one on the target (or one unit ahead of the
// player without one) and a late one that follows it with a lag.
#include "core/base/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class ObjectsToBeLookedAt : public Singleton<ObjectsToBeLookedAt> {
 public:
  engine::Ref<engine::Transform> preciseFollower;
  engine::Ref<engine::Transform> lateFollower;
  float followSpeed = 6.f;  // fraction of the gap closed per second
  engine::Ref<engine::Transform> preciseTarget;
  bool isZLimitActive = false;  // keep the precise point at least zLimitOffset ahead in z
  float zLimitOffset = 3.f;

  void SetPreciseTarget(engine::Transform* newPreciseTarget) { preciseTarget = engine::Ref<engine::Transform>(newPreciseTarget); }
  void NullPreciseTarget() { preciseTarget = engine::Ref<engine::Transform>(); }

 protected:
  void Update() override;
};

}  // namespace quiver

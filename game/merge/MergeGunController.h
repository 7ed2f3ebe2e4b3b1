#pragma once
// The bow-tier meter of the merge phase. Only the refresh that the HUD calls and the bow's arrow
// target are here so far; the meter itself comes with the merge phase.
#include "core/base/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class MergeGunController : public Singleton<MergeGunController> {
 public:
  // The point that merge arrows fly to: the arrow target of the bow on display.
  engine::Ref<engine::Transform> currentArrowTarget;

  // Refreshes the meter; with didUpdate false its pictures are left as they are.
  void UpdateGuns(bool didUpdate);
};

}  // namespace quiver

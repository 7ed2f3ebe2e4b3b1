#pragma once
// The bow-tier meter of the merge phase. Only the refresh that the HUD calls and the bow's arrow
// target are here so far; the meter itself comes with the merge phase.
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class MergeGunController : public Singleton<MergeGunController> {
 public:
  // The point that merge arrows fly to: the arrow target of the bow on display.
  engine::Ref<engine::Transform> currentArrowTarget;
  // The bow template of every tier, lowest first; the run treats the next-to-last as its top.
  std::vector<std::string> mergeGuns;
  int currentIndex = 0;   // the tier reached in the merge phase
  int currentIndexx = 0;  // the run's bow tier, raised and lowered by the run's line-up
  engine::Ref<engine::GameObject> currentGun;  // the merge phase's bow object

  // Refreshes the meter; with didUpdate false its pictures are left as they are.
  void UpdateGuns(bool didUpdate);
};

}  // namespace quiver

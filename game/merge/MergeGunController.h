#pragma once
// The bow-tier meter of the merge phase. Only the refresh that the HUD calls is here so far; the
// meter itself comes with the merge phase.
#include "core/base/Singleton.h"

namespace quiver {

class MergeGunController : public Singleton<MergeGunController> {
 public:
  // Refreshes the meter; with didUpdate false its pictures are left as they are.
  void UpdateGuns(bool didUpdate);
};

}  // namespace quiver

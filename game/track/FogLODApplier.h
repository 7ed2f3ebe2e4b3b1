#pragma once
// The scene switch for fog and gate detail levels: at creation the scene fog follows `active`,
// and gate detail levels work only while it is set.
#include "core/base/Singleton.h"

namespace quiver {

class FogLODApplier : public Singleton<FogLODApplier> {
 public:
  bool active = true;

 protected:
  void Awake() override;
};

}  // namespace quiver

#pragma once
#include <vector>

#include "core/modules/EffectModule.h"
#include "core/modules/LifeToken.h"
#include "engine/scene/Ref.h"

namespace quiver {

struct EffectModuleSequenceUnit {
  std::vector<engine::Ref<EffectModule>> affectedModules;
  float activateDelay = 1.f;  // seconds (real with unscaled, else scaled)

  // ActivateAll after activateDelay through the shared delayed-call host.
  void DelayedActivate(bool unscaled);
  void ActivateAll();

 private:
  LifeToken life_;
};

}  // namespace quiver

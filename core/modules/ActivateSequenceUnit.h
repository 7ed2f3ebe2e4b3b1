#pragma once
#include <vector>

#include "core/modules/LifeToken.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

struct ActivateSequenceUnit {
  std::vector<engine::Ref<engine::GameObject>> affectedObjects;  // absent entries are skipped
  float activateDelay = 1.f;  // seconds (real with unscaled, else scaled)
  bool deactivate = false;    // the scheduled step switches the objects off instead

  void DelayedActivate(bool unscaled);
  // Every present object on (off with `deactivate`).
  void ActivateAll();
  void DeactivateAll();

 private:
  LifeToken life_;
};

}  // namespace quiver

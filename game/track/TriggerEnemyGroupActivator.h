#pragma once
// Starts its enemy groups walking when the player reaches it.
#include <vector>

#include "game/enemies/EnemyGroup.h"
#include "game/track/LayerTrigger.h"

namespace quiver {

class TriggerEnemyGroupActivator : public LayerTrigger {
 public:
  std::vector<engine::Ref<EnemyGroup>> groups;

 protected:
  void Fire(engine::Collider*) override {
    for (const auto& group : groups)
      if (group) group->Activate();
  }
};

}  // namespace quiver

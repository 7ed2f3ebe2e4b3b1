#pragma once
// A pickup that waits for its release. Only the release flag is here so far; the physical drop
// and the collect come with the run's pickups.
#include "engine/scene/Behaviour.h"

namespace quiver {

class PlayerCollectible : public engine::Behaviour {
 public:
  bool IsActive = false;  // released and collectable

  void Release() { IsActive = true; }
};

}  // namespace quiver

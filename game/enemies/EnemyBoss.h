#pragma once
// The boss with severable limbs, as far as its group sees it: it reports its death and starts
// walking when the group activates. Its limbs, count and walk come with the boss itself.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

namespace quiver {

class EnemyBoss : public engine::Behaviour {
 public:
  engine::Event<EnemyBoss*> onDie;  // raised when the boss dies
  bool isWalking = false;

  virtual void StartWalking() { isWalking = true; }
};

}  // namespace quiver

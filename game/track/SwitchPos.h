#pragma once
// Randomly swaps the places of two objects, or hides one of them, when it starts (after `delay`).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class SwitchPos : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> object1;
  engine::Ref<engine::Transform> object2;
  float delay = 0.5f;
  bool switchActive = false;
  bool disableActive = false;

  void SwitchPositionsWithDelay();
  void SwitchPositions();
  void DisableObject();

 protected:
  void Start() override { SwitchPositionsWithDelay(); }
};

}  // namespace quiver

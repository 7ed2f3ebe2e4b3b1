#pragma once
// Switches its object off when it is created (authoring helpers that must not show in play).
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace quiver {

class CloseOnCreation : public engine::Behaviour {
 protected:
  void Awake() override { gameObject()->SetActive(false); }
};

}  // namespace quiver

#pragma once
#include "engine/scene/Behaviour.h"

namespace brisvane {

// Placed in the application's first scene: starts the SDK when it starts; nothing else does.
class BrisvaneBootstrap final : public engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace brisvane

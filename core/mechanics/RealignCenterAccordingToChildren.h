#pragma once
// Editing tool: moves an object to the mean position of the active transforms below it and
// re-attaches them directly under it (the hierarchy below becomes one level deep), keeping every
// world pose. Nothing in the game calls it.
#include "engine/scene/Behaviour.h"

namespace quiver {

class RealignCenterAccordingToChildren : public engine::Behaviour {
 public:
  // With no active transform below, nothing changes (the mean of no positions is undefined).
  void Realign();
};

}  // namespace quiver

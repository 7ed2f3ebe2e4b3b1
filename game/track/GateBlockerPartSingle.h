#pragma once
// One stage of a gate blocker: the pieces that break off together once health falls to the
// stage's share of the full health.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/track/GateBlockerPart.h"

namespace quiver {

struct GateBlockerPartSingle {
  std::vector<engine::Ref<GateBlockerPart>> parts;
  float healthThreshold = 0.f;  // share of startHealth, used clamped to 0..1
  float explosionFactor = 1.f;
  std::vector<engine::Ref<engine::GameObject>> objToClose;
  std::vector<engine::Ref<engine::GameObject>> objToOpen;
};

}  // namespace quiver

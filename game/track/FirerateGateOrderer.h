#pragma once
// Gives the fire-rate gates of a level their level-flow multipliers in track order: the group at
// place i takes entry i of one multiplier list drawn from the catalogue (the last entry past its
// end). Runs at creation, before the gates draw their start numbers.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

class FireRateDuo;
class PowerUpHitFireRateGate;

class FirerateGateOrderer : public engine::Behaviour {
 public:
  struct FirerateGateAdjuster {
    bool isDuo = false;
    engine::Ref<FireRateDuo> fireRateDuo;
    engine::Ref<PowerUpHitFireRateGate> fireRateGate;
  };

  engine::Ref<engine::Transform> gatesParent;
  std::vector<FirerateGateAdjuster> firerateRelatedGateGroups;
  bool useDynamicOrderMultipliers = true;

  void SetFirerateLevelFlowMultipliers();
  // Groups by rising world z (the earlier one first on equal z).
  void OrderGroupsByZ();
  // Rebuilds the groups from gatesParent's direct children (a pair where the subtree holds a
  // FireRateDuo, else a single gate), then orders them. The authoring step; templates call it.
  void CollectGroups();

 protected:
  void Awake() override;
};

}  // namespace quiver

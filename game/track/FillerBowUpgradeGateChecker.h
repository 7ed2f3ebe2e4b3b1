#pragma once
// The bow-upgrade icons of a filler gate: show the line-up's bow tier and the next one, and remove
// the gate once the line-up holds the top bow.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/track/ITriggerable.h"

namespace quiver {

class FillerBowUpgradeGateChecker : public engine::Behaviour, public ITriggerable {
 public:
  std::vector<engine::Ref<engine::GameObject>> bowIconImages;  // one per bow tier
  engine::Ref<engine::GameObject> gate2destroy;
  engine::Ref<engine::GameObject> onFilledParticle;
  engine::Ref<engine::GameObject> upgradeIcon;
  int32_t currentGunIndex = 0;

  // The run's start: the top bow removes the gate; else the board's bow tier is shown.
  void OnRunnerStart();
  // The line-up's bow tier changed. Calls after the gate was removed do nothing.
  void SetNewBowIndex(int32_t newIndex);
  void Trigger() override;

 protected:
  // Listens to the run's start from here on.
  void Start() override;

 private:
  void ShowOnly(int32_t index);
  void RemoveGate();
  bool removed_ = false;
};

}  // namespace quiver

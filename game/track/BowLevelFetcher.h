#pragma once
// Passes the line-up's bow tier to a bow-upgrade gate's icons: at the run's start and after every
// rebuild of the line-up. The first fetcher of a scene is the registry that tells every fetcher;
// when it goes with its gate, the next live fetcher takes the registry over, so the other gates
// keep hearing of the tier.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/track/FillerBowUpgradeGateChecker.h"

namespace quiver {

class BowLevelFetcher : public engine::Behaviour {
 public:
  inline static engine::Ref<BowLevelFetcher> Instance;  // the scene's registry

  engine::Ref<FillerBowUpgradeGateChecker> upgradeChecker;
  std::vector<engine::Ref<BowLevelFetcher>> fillerBowCheckers;  // on the registry only

  // Run start: the line-up's tier as last built (0 before the first rebuild of a level).
  void DamageRegistered();
  // Tells every registered fetcher's checker.
  void SetNewBowIndexes(int32_t newIndex);
  void SetNewBowIndex(int32_t newIndex);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace quiver

#pragma once
// The in-run booster's side in the run: which power-ups may be offered (no pet while one runs,
// no bow level-up at the highest bow, no multi-gun without a bow count) and what each reward does
// to the bows, the shooter and the boss.
#include "engine/scene/Behaviour.h"
#include "game/ads/IRunBoosterRewards.h"

namespace quiver {

class RunBoosterRewards : public engine::Behaviour, public IRunBoosterRewards {
 public:
  static constexpr const char* kBaseGunIndexKey = "base_gun_index";
  static constexpr int kFireRateUnits = 200;
  static constexpr float kBowLevelUpEffectDelay = 0.25f;

  int LevelIndex() const override;
  bool CheckForConditions(int powerUpType, int intField) override;
  void GiveReward(int powerUpType, int& intField) override;
};

}  // namespace quiver

#pragma once
// What the in-run booster asks of the run it rewards: the level index, whether a power-up type
// may be offered now and the reward itself. The booster sits below the run, the bows and the
// enemies; the scene recipe hands it an implementer that knows them.

namespace quiver {

class IRunBoosterRewards {
 public:
  virtual ~IRunBoosterRewards() = default;
  virtual int LevelIndex() const = 0;
  // `powerUpType` is a PowerUpSingle::PowerUpType value; `intField` the booster's count field.
  virtual bool CheckForConditions(int powerUpType, int intField) = 0;
  // May change intField (the fire-rate reward sets it to 200).
  virtual void GiveReward(int powerUpType, int& intField) = 0;
};

}  // namespace quiver

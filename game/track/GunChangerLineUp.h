#pragma once
// The power-ups' view of the player's real bow line-up (GunChanger, its bows and the arrows per
// shot). Registers itself as the current line-up while enabled; the game scene places one.
#include "engine/scene/Behaviour.h"
#include "game/track/PowerUpLineUp.h"

namespace quiver {

class GunChanger;
class PlayerGun;

class GunChangerLineUp : public engine::Behaviour, public PowerUpLineUp {
 public:
  int BowCount() const override;
  bool HasBow(int bow) const override;
  void FireRateCollect(int bow, float amount) override;
  void BumpPowerUpCollect(int bow) override;
  void BumpFireRateCollect(int bow) override;
  void SetArrowCount(int count) override;
  void MultipleGuns(int count, int index) override;
  void Increment(bool protectFirerate) override;
  int CurrentBowTier() const override;
  bool HasMaxGun() const override;
  bool IsMaxGun(int index) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The collect-effect bookkeeping is shared with the line-up's own pickups.
  void LateUpdate() override;

 private:
  PlayerGun* Bow(int bow) const;
  void Sync();
};

}  // namespace quiver

#pragma once
// A pair of fire-rate gates whose colours are rolled together each time the pair is enabled.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class PowerUpHitFireRateGate;

class FireRateDuo : public engine::Behaviour {
 public:
  enum class CurrentGateOrder : int32_t { BB = 0, RR = 1, BR = 2, RB = 3 };  // B green, R red; left first

  int32_t BBChance = 1;
  int32_t RRChance = 1;
  int32_t BRChance = 1;  // each such entry is BR or RB with equal chance
  engine::Ref<PowerUpHitFireRateGate> leftGate;
  engine::Ref<PowerUpHitFireRateGate> rightGate;
  CurrentGateOrder gateOrder = CurrentGateOrder::BB;

  // Whether `wantedGate` starts green; a gate that is not rightGate counts as the left one.
  bool GetIsGreen(const PowerUpHitFireRateGate* wantedGate) const;
  void RollOrder();

 protected:
  void OnEnable() override { RollOrder(); }
};

}  // namespace quiver

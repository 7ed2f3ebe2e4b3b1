/*
 * Draws one colour order for two gates by weight and answers each gate's colour from that single
 * stored result, so the two sides agree with each other.
 */
#include "game/track/FireRateDuo.h"

#include <vector>

#include "core/base/ListExtensions.h"
#include "engine/math/Random.h"
#include "game/track/PowerUpHitFireRateGate.h"

namespace quiver {

// Each weight adds that many entries to the list. Weights of 1, 1 and 2 give four entries: BB and
// RR come up 25% each and a mixed pair 50%, so BR and RB get 25% each.
void FireRateDuo::RollOrder() {
  std::vector<CurrentGateOrder> orders;
  for (int32_t k = 0; k < BBChance; ++k) orders.push_back(CurrentGateOrder::BB);
  for (int32_t k = 0; k < RRChance; ++k) orders.push_back(CurrentGateOrder::RR);
  for (int32_t k = 0; k < BRChance; ++k)
    orders.push_back(engine::Random::Range(0, 2) == 0 ? CurrentGateOrder::BR : CurrentGateOrder::RB);
  if (orders.empty()) return;  // every weight 0: keep the order set in the editor
  gateOrder = ListExtensions::GetSingleRandomElement(orders);
}

bool FireRateDuo::GetIsGreen(const PowerUpHitFireRateGate* wantedGate) const {
  const bool isRight = wantedGate != nullptr && wantedGate == rightGate.get();
  switch (gateOrder) {
    case CurrentGateOrder::BB: return true;
    case CurrentGateOrder::RR: return false;
    case CurrentGateOrder::BR: return !isRight;
    case CurrentGateOrder::RB: return isRight;
  }
  return true;
}

}  // namespace quiver

/*
 * Hands out one multiplier per gate group by the group's place in the list. Awake uses the stored
 * list in its present order and does not sort it, so the order has to be right beforehand.
 * CollectGroups sees to that by rebuilding the list from the children and sorting it by z. A pair
 * counts as one group, so both of its gates get the same value.
 */
#include "game/track/FirerateGateOrderer.h"

#include <limits>

#include "engine/scene/GameObject.h"
#include "game/track/FireRateDuo.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpHitFireRateGate.h"

namespace quiver {

namespace {
// Reads the position from the member that isDuo selects, so the flag and the filled reference must
// match or the group counts as missing.
float GroupZ(const FirerateGateOrderer::FirerateGateAdjuster& group) {
  if (group.isDuo && group.fireRateDuo) return group.fireRateDuo->transform()->position().z;
  if (!group.isDuo && group.fireRateGate) return group.fireRateGate->transform()->position().z;
  return std::numeric_limits<float>::infinity();  // a missing member goes last
}
}  // namespace

void FirerateGateOrderer::Awake() {
  if (useDynamicOrderMultipliers) SetFirerateLevelFlowMultipliers();
}

void FirerateGateOrderer::SetFirerateLevelFlowMultipliers() {
  PowerUpController* controller = PowerUpController::I();
  if (!controller) return;
  // The list is fetched once, before the loop, so that all groups take their values from the same
  // one.
  const std::vector<float> list = controller->GetFirerateMutlipliersByOrder().multiplierList;
  // Leaving here keeps the multipliers the gates already have, and it also guards list.back()
  // below.
  if (list.empty()) return;
  for (size_t i = 0; i < firerateRelatedGateGroups.size(); ++i) {
    // With the list 1, 1.5, 2 and five groups, the values are 1, 1.5, 2, 2, 2.
    const float multiplier = i < list.size() ? list[i] : list.back();
    const FirerateGateAdjuster& group = firerateRelatedGateGroups[i];
    if (group.isDuo) {
      if (FireRateDuo* duo = group.fireRateDuo.get()) {
        if (duo->leftGate) duo->leftGate->levelFlowMultiplier = multiplier;
        if (duo->rightGate) duo->rightGate->levelFlowMultiplier = multiplier;
      }
    } else if (PowerUpHitFireRateGate* gate = group.fireRateGate.get()) {
      gate->levelFlowMultiplier = multiplier;
    }
  }
}

// Picks the smallest z again and again. The strict comparison and the order-keeping erase leave
// equal groups in their old order: z values 30, 10, 10 come out as second, third, first.
void FirerateGateOrderer::OrderGroupsByZ() {
  std::vector<FirerateGateAdjuster> rest = firerateRelatedGateGroups;
  std::vector<FirerateGateAdjuster> ordered;
  while (!rest.empty()) {
    size_t best = 0;
    for (size_t i = 1; i < rest.size(); ++i)
      if (GroupZ(rest[i]) < GroupZ(rest[best])) best = i;
    ordered.push_back(rest[best]);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(best));
  }
  firerateRelatedGateGroups = std::move(ordered);
}

void FirerateGateOrderer::CollectGroups() {
  engine::Transform* parent = gatesParent.get();
  // Without a parent the existing groups are kept, since the clear comes after this test.
  if (!parent) return;
  firerateRelatedGateGroups.clear();
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::GameObject* child = parent->GetChild(i)->gameObject();
    // The pair is looked for first because the gates inside one could also match the single-gate
    // search. A child with neither adds no group.
    if (FireRateDuo* duo = child->GetComponentInChildren<FireRateDuo>(true)) {
      firerateRelatedGateGroups.push_back({true, engine::Ref<FireRateDuo>(duo), {}});
    } else if (PowerUpHitFireRateGate* gate = child->GetComponentInChildren<PowerUpHitFireRateGate>(true)) {
      firerateRelatedGateGroups.push_back({false, {}, engine::Ref<PowerUpHitFireRateGate>(gate)});
    }
  }
  OrderGroupsByZ();
}

}  // namespace quiver

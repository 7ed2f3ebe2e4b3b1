/*
 * Finds the collectable behind a touched collider, records it under its object's name and then has
 * it collected. The record lasts as long as the process, while the set of counted objects belongs
 * to the component, so a new one adds to the same totals.
 */
#include "game/runner/PlayerCollect.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "game/common/IPlayerCollectable.h"

namespace quiver {
namespace {

std::vector<std::pair<std::string, int>>& CollectionList() {
  static std::vector<std::pair<std::string, int>> list;
  return list;
}

}  // namespace

void PlayerCollect::OnTriggerEnter(engine::Collider* other) {
  if (!other || !engine::LayerMask::Contains(collectableLayers, other->gameObject()->layer())) return;
  engine::GameObject* o = other->gameObject();
  IPlayerCollectable* target = o->GetComponent<IPlayerCollectable>();
  if (!target) target = o->GetComponentInParent<IPlayerCollectable>();
  if (!target) target = o->GetComponentInChildren<IPlayerCollectable>();
  if (!target) return;
  // A collectable that is not a component is collected without being counted. Two objects named
  // Coin make a count of 2; touching one of them twice adds 1.
  if (auto* holder = dynamic_cast<engine::Component*>(target); holder && counted_.insert(holder->gameObject()->GetInstanceID()).second) {
    auto& counts = CollectionList();
    const std::string& name = holder->gameObject()->name();
    auto entry = std::find_if(counts.begin(), counts.end(), [&name](const auto& e) { return e.first == name; });
    if (entry == counts.end()) counts.emplace_back(name, 1);
    else ++entry->second;
  }
  // Comes last because collecting may destroy the object whose name was just read.
  target->GetCollected();
}

const std::vector<std::pair<std::string, int>>& PlayerCollect::Collections() { return CollectionList(); }

}  // namespace quiver

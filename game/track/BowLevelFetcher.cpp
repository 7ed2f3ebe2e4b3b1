#include "game/track/BowLevelFetcher.h"

#include "game/common/GameStates.h"
#include "game/runner/GunChanger.h"

using namespace engine;

namespace quiver {

void BowLevelFetcher::Awake() {
  if (!Instance) {
    Instance = Ref<BowLevelFetcher>(this);
    fillerBowCheckers.clear();
  }
  Instance->fillerBowCheckers.emplace_back(this);
}

void BowLevelFetcher::Start() {
  if (GameStates* states = GameStates::I()) states->onRunnerStart.Add(this, [this] { DamageRegistered(); });
  // Only the registry listens to the line-up; it tells the others.
  if (Instance.get() == this)
    if (GunChanger* changer = GunChanger::I())
      changer->onGunIndexChanged.Add(this, [this](int32_t index) { SetNewBowIndexes(index); });
}

void BowLevelFetcher::OnDestroy() {
  if (Instance.get() != this) return;
  // Hand the registry to the next live fetcher, with the rest of the list.
  Instance = Ref<BowLevelFetcher>();
  for (const Ref<BowLevelFetcher>& next : fillerBowCheckers) {
    if (!next || next.get() == this) continue;
    Instance = next;
    break;
  }
  if (!Instance) return;
  for (const Ref<BowLevelFetcher>& other : fillerBowCheckers)
    if (other && other.get() != this && other != Instance) Instance->fillerBowCheckers.push_back(other);
  Instance->fillerBowCheckers.insert(Instance->fillerBowCheckers.begin(), Instance);
  if (Instance->gameObject()->activeInHierarchy())
    if (GunChanger* changer = GunChanger::I()) {
      BowLevelFetcher* registry = Instance.get();
      changer->onGunIndexChanged.Add(registry, [registry](int32_t index) { registry->SetNewBowIndexes(index); });
    }
}

void BowLevelFetcher::DamageRegistered() {
  GunChanger* changer = GunChanger::I();
  SetNewBowIndex(changer ? changer->lastGunIndex : 0);
}

void BowLevelFetcher::SetNewBowIndexes(int32_t newIndex) {
  // A checker may remove its gate (and this fetcher with it) while the list is walked.
  const std::vector<Ref<BowLevelFetcher>> fetchers = fillerBowCheckers;
  for (const Ref<BowLevelFetcher>& fetcher : fetchers)
    if (fetcher) fetcher->SetNewBowIndex(newIndex);
}

void BowLevelFetcher::SetNewBowIndex(int32_t newIndex) {
  if (upgradeChecker) upgradeChecker->SetNewBowIndex(newIndex);
}

}  // namespace quiver

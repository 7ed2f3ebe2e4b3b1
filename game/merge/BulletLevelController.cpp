/*
 * Answers per-tier questions about arrows from a map built out of the scene's record list, and
 * keeps the buy button's label in step with the spawn price. Stat lookups go through Find, which
 * yields null for a tier without a record, so each getter supplies its own fallback. Price and
 * bought tier come from BulletSpawnLevelController when one exists, and it must count a placed
 * arrow before the label is redrawn.
 */
#include "game/merge/BulletLevelController.h"

#include "game/merge/BulletSpawnLevelController.h"

namespace quiver {

void BulletLevelController::Awake() { BuildTable(); }

void BulletLevelController::Start() {
  // Records set between creation and the first frame are taken in too.
  BuildTable();
  UpdateBuyText();
}

void BulletLevelController::BuildTable() {
  // The map holds copies, so an edit to bulletLevelContainers reaches the lookups only when this
  // runs again. Clearing first drops tiers that have left the list.
  bulletLevelsToContainers.clear();
  for (const auto& c : bulletLevelContainers) bulletLevelsToContainers[c.level] = c;
}

// The result points into the map and dangles after the next BuildTable, so read it at once and
// don't store it.
const BulletLevelContainer* BulletLevelController::Find(int32_t level) const {
  auto it = bulletLevelsToContainers.find(level);
  return it == bulletLevelsToContainers.end() ? nullptr : &it->second;
}

ObjectPooler::ObjectType BulletLevelController::GetBulletVisualType(int32_t level) const {
  const auto* c = Find(level);
  return c ? c->visualType : ObjectPooler::ObjectType::BulletLVL1Merge;
}

int32_t BulletLevelController::GetDamageInt(int32_t level) const {
  const auto* c = Find(level);
  return c ? c->damageInt : 0;
}

float BulletLevelController::GetDamageFloat(int32_t level) const {
  const auto* c = Find(level);
  return c ? c->damageFloat : 0.f;
}

float BulletLevelController::GetForce(int32_t level) const {
  const auto* c = Find(level);
  return c ? c->force : 0.f;
}

float BulletLevelController::GetUnpin(int32_t level) const {
  const auto* c = Find(level);
  return c ? c->unpin : 0.f;
}

float BulletLevelController::GetMomentum(int32_t level) const {
  const auto* c = Find(level);
  return c ? c->momentum : 0.f;
}

int32_t BulletLevelController::GetBulletBowBoost(int32_t level) const {
  const auto* c = Find(level);
  return c ? c->bowBoostCoefficient : 1;
}

int32_t BulletLevelController::GetSpawnCost() const {
  BulletSpawnLevelController* steps = BulletSpawnLevelController::Instance.get();
  return steps ? steps->GetCurrentSpawnProfile().spawnPrice : BulletSpawnLevelController::BulletSpawnProfile{}.spawnPrice;
}

int32_t BulletLevelController::GetCurrentBulletSpawnLevel() const {
  BulletSpawnLevelController* steps = BulletSpawnLevelController::Instance.get();
  return steps ? steps->GetCurrentSpawnProfile().spawnLevel : 0;
}

void BulletLevelController::BulletSpawned() {
  // Counting comes first because it may raise the step, and with it the price the label then
  // shows.
  if (BulletSpawnLevelController* steps = BulletSpawnLevelController::Instance.get()) steps->BulletSpawned();
  UpdateBuyText();
}

void BulletLevelController::UpdateBuyText() {
  if (!buyText) return;
  buyText->gameObject()->SetActive(false);
  const int32_t price = GetSpawnCost();
  buyText->SetText(price == 0 ? "FREE" : std::to_string(price));
  buyText->gameObject()->SetActive(true);
}

}  // namespace quiver

/*
 * Turns damage into the movement of one transform. Hit converts a bullet's damage to a whole
 * number, TakeDamage lowers the health and starts a Roll towards the matching point, and the roll
 * begun by the killing hit ends in ActivateGift. Start must run first, because it records the
 * position that the targets are measured from.
 */
#include "game/track/RollRewardMaster.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/pools/ObjectPooler.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/runner/BulletInMagazine.h"

namespace quiver {

void RollRewardMaster::Start() {
  currentHealth = beginHealth;
  if (rollDeformer) rollDeformerPos0 = rollDeformer->position();
  if (!col) col = engine::Ref<engine::Collider>(gameObject()->GetComponentInChildren<engine::Collider>(true));
}

bool RollRewardMaster::Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3, engine::Vector3) {
  const float damage = hitBullet ? hitBullet->GetFloatDamage() : 0.f;
  // Infinite or NaN damage counts as 0, and clamping before the cast keeps the value within
  // int32_t. A damage of 2.9 is floored to 2.
  TakeDamage(std::isfinite(damage) ? static_cast<int32_t>(std::floor(std::clamp(damage, -1e9f, 1e9f))) : 0);
  return true;
}

float RollRewardMaster::RatioFor(int32_t health) const {
  if (beginHealth <= 0) return rollCompleteTreshold;
  // With beginHealth 30 and a threshold of 0.3, health 15 gives 0.3 * 15 / 30 = 0.15 of the path.
  return rollCompleteTreshold * static_cast<float>(beginHealth - health) / static_cast<float>(beginHealth);
}

void RollRewardMaster::TakeDamage(int32_t amount) {
  if (!alive) return;
  currentHealth -= amount;
  if (engine::Text* text = textMesh.get()) text->SetText(std::to_string(currentHealth));
  // Two rolls at once would both write the position; the new one starts from wherever the stopped
  // one left the deformer.
  if (rollRoutine_.IsRunning()) StopRoutine(rollRoutine_);
  if (currentHealth <= 0) {
    alive = false;
    if (engine::Collider* c = col.get()) c->SetEnabled(false);
    rollRoutine_ = StartRoutine(Roll(1.f, true), "RollRewardMaster.Roll");
  } else {
    rollRoutine_ = StartRoutine(Roll(RatioFor(currentHealth), false), "RollRewardMaster.Roll");
  }
}

engine::Routine RollRewardMaster::Roll(float ratio, bool thenGift) {
  engine::Transform* deformer = rollDeformer.get();
  if (!deformer) {
    if (thenGift) ActivateGift();
    co_return;
  }
  const engine::Vector3 start = deformer->position();
  const engine::Vector3 end = rollEndReference ? rollEndReference->position() : rollDeformerPos0;
  const engine::Vector3 target = rollDeformerPos0 + (end - rollDeformerPos0) * std::clamp(ratio, 0.f, 1.f);
  float elapsed = 0.f;
  while (elapsed < rollPeriod) {
    co_await engine::WaitForEndOfFrame{};
    // The deformer may be destroyed during the wait, so its handle is tested again each frame.
    if (!rollDeformer) co_return;
    rollDeformer->SetPosition(start + (target - start) * std::clamp(rollPeriod > 0.f ? elapsed / rollPeriod : 1.f, 0.f, 1.f));
    elapsed += engine::Time::deltaTime();
  }
  // The loop ends without having written a ratio of 1, so the exact target is set here.
  if (rollDeformer) rollDeformer->SetPosition(target);
  if (thenGift) ActivateGift();
}

void RollRewardMaster::ActivateGift() {
  alive = false;
  if (engine::Text* text = textMesh.get()) text->gameObject()->SetActive(false);
  if (PlayerCollectible* gift = playerCollectible.get()) {
    ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::PowerUpHit, gift->transform()->position(),
                                engine::Quaternion::identity(), gift->transform());
    gift->Release();
  }
}

}  // namespace quiver

/*
 * Counts a block's health down by arrow damage, keeps its number texts in step and calls Activate
 * on the killing hit.
 */
#include "game/track/PowerUpHitSide.h"

#include <string>

#include "core/pools/ObjectPooler.h"
#include "game/runner/BulletInMagazine.h"

namespace quiver {

bool PowerUpHitSide::Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3, engine::Vector3) {
  if (isDead_) return false;
  const int32_t damage = ignoreBulletLevel || !hitBullet ? 1 : hitBullet->GetIntDamage();
  health -= damage;
  if (health > 0) {
    SetCountText();
    return false;
  }
  // Overkill leaves health negative (2 - 5 = -3), so it is set to zero before the texts are
  // refreshed.
  health = 0;
  SetCountText();
  // Set before Activate, so a hit arriving during the death action is ignored.
  isDead_ = true;
  if (engine::Transform* holder = deathParticleHolder.get())
    ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::PowerUpHit, holder->position(), holder->rotation());
  Activate();
  return true;
}

void PowerUpHitSide::Begin() {
  // Decided once from the starting health: a block of 1 shows no number, while a block of 3 shows
  // 3, 2, 1 and hides it at zero.
  shouldUpdateText = health > 1;
  SetCountText();
}

void PowerUpHitSide::SetCountText() {
  if (healthTexts.empty()) {
    shouldUpdateText = false;
    return;
  }
  const bool show = shouldUpdateText && health > 0;
  for (const auto& text : healthTexts) {
    if (!text) continue;
    text->gameObject()->SetActive(show);
    if (show) text->SetText(std::to_string(health));
  }
}

}  // namespace quiver

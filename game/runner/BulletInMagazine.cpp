/*
 * Works out a magazine bullet's effect on a hit by reading the tier table and the shooter's
 * settings afresh on each call, so a change of mode or multiplier shows at the next call even for
 * a bullet already loaded. The getters start from the tier's row, and those for integer damage,
 * force, unpin and momentum then apply the big-bullet and fire factors. Nothing is cached and the
 * bullet itself is not changed.
 */
#include "game/runner/BulletInMagazine.h"

#include <algorithm>
#include <cmath>

#include "core/base/FlagsHelper.h"
#include "game/merge/BulletLevelController.h"
#include "game/runner/MultipleShootController.h"
#include "game/runner/PlayerShooter.h"

namespace quiver {

namespace {

// The tier's row, or none (a tier without a row, or no tier table, reads as zeros).
const BulletLevelContainer* Row(int32_t level) {
  BulletLevelController* table = BulletLevelController::I();
  if (!table) return nullptr;
  auto it = table->bulletLevelsToContainers.find(level);
  return it == table->bulletLevelsToContainers.end() ? nullptr : &it->second;
}

// False without a shooter, which is what lets the getters below use the shooter inside this branch
// without a check of their own.
bool BigBullets(const PlayerShooter* shooter) {
  return shooter && FlagsHelper::IsSet(shooter->CurrentShootMode, PlayerShooter::ShootMode::BigBullets);
}

// Arrows per shot as a divisor. A stored count below 1 still loads one arrow, so it spreads over one.
float ArrowsPerShot() {
  MultipleShootController* multiple = MultipleShootController::I();
  return static_cast<float>(std::max(multiple ? multiple->currentArrowCount : 1, 1));
}

}  // namespace

int32_t BulletInMagazine::GetIntDamage() const {
  const BulletLevelContainer* row = Row(bulletLevel);
  int32_t d = row ? row->damageInt : 0;
  PlayerShooter* shooter = PlayerShooter::I();
  // Each factor rounds up on its own. With both at 1.5, a tier damage of 3 becomes 5 and then 8,
  // where a single rounding at the end would give 7.
  if (BigBullets(shooter))
    d = static_cast<int32_t>(std::ceil(shooter->bigBulletDamageMultiplier * static_cast<float>(d)));
  if (GetIsFlame()) {
    const float mlp = shooter ? shooter->fireBulletDamageMultiplier : 1.5f;
    d = static_cast<int32_t>(std::ceil(mlp * static_cast<float>(d)));
  }
  return d;
}

float BulletInMagazine::GetFloatDamage() const {
  const BulletLevelContainer* row = Row(bulletLevel);
  return row ? row->damageFloat : 0.f;
}

float BulletInMagazine::GetForce() const {
  const BulletLevelContainer* row = Row(bulletLevel);
  PlayerShooter* shooter = PlayerShooter::I();
  // With a multiplier of 1 and three arrows per shot, a tier force of 30 gives each arrow 10. The
  // divisor is at least 1, so it cannot be zero.
  float f = (row ? row->force : 0.f) * (shooter ? shooter->GetForceMlp() : 1.f) / ArrowsPerShot();
  if (BigBullets(shooter)) f *= shooter->bigBulletForceMultiplier;
  if (GetIsFlame()) f *= shooter ? shooter->fireBulletForceMultiplier : 1.5f;
  return f;
}

float BulletInMagazine::GetUnpin() const {
  const BulletLevelContainer* row = Row(bulletLevel);
  PlayerShooter* shooter = PlayerShooter::I();
  float u = (row ? row->unpin : 0.f) * (shooter ? shooter->GetUnpinMlp() : 1.f) / ArrowsPerShot();
  if (BigBullets(shooter)) u *= shooter->bigBulletUnpinMultiplier;
  if (GetIsFlame()) u *= shooter ? shooter->fireBulletUnpinMultiplier : 1.5f;
  return u;
}

float BulletInMagazine::GetMomentum() const {
  const BulletLevelContainer* row = Row(bulletLevel);
  PlayerShooter* shooter = PlayerShooter::I();
  float m = row ? row->momentum : 0.f;
  if (BigBullets(shooter)) m *= shooter->bigBulletMomentumMultiplier;
  if (GetIsFlame()) m *= shooter ? shooter->fireBulletMomentumMultiplier : 1.5f;
  return m;
}

bool BulletInMagazine::GetIsFreezing() const { return FlagsHelper::IsSet(tags, BulletTags::Ice); }
bool BulletInMagazine::GetIsFlame() const { return FlagsHelper::IsSet(tags, BulletTags::Fire); }
bool BulletInMagazine::GetIsLightning() const { return FlagsHelper::IsSet(tags, BulletTags::Electric); }

}  // namespace quiver

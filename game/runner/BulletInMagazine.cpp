#include "game/runner/BulletInMagazine.h"

#include <cmath>

#include "core/base/FlagsHelper.h"
#include "game/merge/BulletLevelController.h"
#include "game/runner/PlayerShooter.h"

namespace quiver {

int32_t BulletInMagazine::GetIntDamage() const {
  BulletLevelController* table = BulletLevelController::I();
  int32_t d = table ? table->GetDamageInt(bulletLevel) : 0;
  PlayerShooter* shooter = PlayerShooter::I();
  if (shooter && FlagsHelper::IsSet(shooter->CurrentShootMode, PlayerShooter::ShootMode::BigBullets))
    d = static_cast<int32_t>(std::ceil(shooter->bigBulletDamageMultiplier * static_cast<float>(d)));
  if (GetIsFlame()) {
    const float mlp = shooter ? shooter->fireBulletDamageMultiplier : 1.5f;
    d = static_cast<int32_t>(std::ceil(mlp * static_cast<float>(d)));
  }
  return d;
}

bool BulletInMagazine::GetIsFreezing() const { return FlagsHelper::IsSet(tags, BulletTags::Ice); }
bool BulletInMagazine::GetIsFlame() const { return FlagsHelper::IsSet(tags, BulletTags::Fire); }
bool BulletInMagazine::GetIsLightning() const { return FlagsHelper::IsSet(tags, BulletTags::Electric); }

}  // namespace quiver

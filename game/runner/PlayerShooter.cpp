#include "game/runner/PlayerShooter.h"

#include "core/mechanics/BumpGeneric.h"
#include "engine/math/Mathf.h"
#include "game/runner/GunChanger.h"
#include "game/runner/PlayerGun.h"

namespace quiver {

float PlayerShooter::FireRateShare() const {
  GunChanger* changer = GunChanger::I();
  if (!changer || changer->guns.empty() || !changer->guns.front()) return 0.f;
  return engine::Mathf::Clamp01(changer->guns.front()->GetCurrentFireRatePercentage());
}

float PlayerShooter::GetForceMlp() const {
  return globalForceMlp.x + (globalForceMlp.y - globalForceMlp.x) * FireRateShare();
}

float PlayerShooter::GetUnpinMlp() const {
  return globalUnpinMlp.x + (globalUnpinMlp.y - globalUnpinMlp.x) * FireRateShare();
}

void PlayerShooter::SuccessfulShot() {
  if (crosshairBump) crosshairBump->BumpObj();
}

}  // namespace quiver

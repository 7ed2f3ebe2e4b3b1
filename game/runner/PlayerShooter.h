#pragma once
// The finger's steering and aiming. Only the shoot-mode flags and the bullet multipliers that the
// bullet stats read are here so far; steering, aiming and the finger relay come with the run.
#include <cstdint>

#include "core/base/Singleton.h"

namespace quiver {

class PlayerShooter : public Singleton<PlayerShooter> {
 public:
  // Flags; combine with FlagsHelper.
  enum class ShootMode : int32_t { Default = 0, BigBullets = 1, FireBullets = 2, IceBullets = 4 };

  ShootMode CurrentShootMode = ShootMode::Default;  // reset only by the scene reload

  float bigBulletDamageMultiplier = 1.5f;   // integer damage in BigBullets mode
  float fireBulletDamageMultiplier = 1.5f;  // integer damage of an entry tagged Fire
};

}  // namespace quiver

#pragma once
// One bullet of the run's magazine: an arrow tier and its element tags. Shared by reference
// (std::shared_ptr) between the magazine and the arrows that carry it; a loaded fan gets a copy.
#include <cstdint>

#include "game/common/BulletTags.h"

namespace quiver {

class BulletInMagazine {
 public:
  // Stores the two values and does nothing else.
  BulletInMagazine(int32_t newLevel, BulletTags newTags) : bulletLevel(newLevel), tags(newTags) {}
  BulletInMagazine(const BulletInMagazine& other) = default;
  BulletInMagazine& operator=(const BulletInMagazine& other) = default;

  int32_t bulletLevel = 0;  // the arrow tier, key into the arrow-tier table
  BulletTags tags = BulletTags::None;

  // The tier's integer damage, rounded up after x bigBulletDamageMultiplier in the shooter's
  // BigBullets mode and then after x fireBulletDamageMultiplier for a Fire entry. Read at call
  // time; 0 for a tier without a row (or without a tier table).
  int32_t GetIntDamage() const;
  // The tier's float damage, with no multipliers.
  float GetFloatDamage() const;
  // Tier force x PlayerShooter::GetForceMlp() / arrows per shot (a shot's push is spread over its
  // fan), then x the big-bullet factor in BigBullets mode and x the fire factor for a Fire entry.
  float GetForce() const;
  // As GetForce with the unpin values.
  float GetUnpin() const;
  // Tier momentum x the big-bullet and fire factors; not spread and not scaled by fire rate.
  float GetMomentum() const;
  bool GetIsFreezing() const;   // the Ice bit
  bool GetIsFlame() const;      // the Fire bit
  bool GetIsLightning() const;  // the Electric bit
};

}  // namespace quiver

#pragma once
// The player's bow line-up. Here so far: the list of bows, the shared tuning the bows' shot cycle
// reads, and the re-count of loaded fans; equipping and changing bows come with the line-up.
#include <vector>

#include "core/base/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Ref.h"

namespace quiver {

class PlayerGun;

class GunChanger : public Singleton<GunChanger> {
 public:
  std::vector<engine::Ref<PlayerGun>> guns;  // the line-up; the first bow sets the fire-rate scale
  bool AllGunsReady = true;  // every bow of the line-up has finished its equip
  bool didReturn = false;    // cleared by every loose
  // Travel of the arrow holder from rest to the string over its phase (0..1 -> 0..1 per axis).
  engine::AnimationCurve sackStartToTargetX = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve sackStartToTargetY = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::AnimationCurve sackStartToTargetZ = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float multipleBossCannotStickDelay = 5.f;  // seconds a multiple-boss shot blocks when none sticks
  float multipleBossAfterDelay = 2.f;        // seconds after a multiple-boss arrow sticks
  float inGameEquipDuration = 0.5f;          // seconds of a bow's equip move
  engine::AnimationCurve inGameEquipCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

  // Every bow with a loaded fan re-counts it to the current arrow count, without a bump.
  void ArrowCountChanged();
};

}  // namespace quiver

#pragma once
// The keys of the keyed sound service; reached as SoundManager::Sounds. Values are stored in
// content, keep them.
#include <cstdint>

namespace quiver {

enum class Sounds : int32_t {
  _Custom = 0,    // the custom pool's own key: a player with no sound
  _NoChange = 1,  // keep the current sound
  LaserActivate = 2, LaserDeactivate = 3, LaserIdle = 4, LaserSnap = 5, LaserShoot = 6, LaserBack = 7,
  LimbLimbHit = 8, ObjLimbHit = 9, VictoryLevelEnd = 10, Jump = 11, Land = 12, Air = 13, FootStep = 14,
  GetHit = 15, Fail = 16, Hop = 17, Explosion = 18, Crack = 19, Positive = 20, Unlock = 21, BarLoop = 22,
  Click = 23, Open = 24, Close = 25, Progress = 26, Missile = 27, BossKill = 28, Crystal = 29, Prize = 30,
  PrizeBig = 31, SaberSwipeLoop = 32, SaberCut = 33, FireHydrantLooped = 34, ReviveSound = 35,
};

}  // namespace quiver

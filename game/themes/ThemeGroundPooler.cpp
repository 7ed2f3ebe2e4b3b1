/*
 * Lays a row of tiles once, then a looping routine compares the followed object's z with the first
 * tile's and recycles that tile to the far end. The order of themeGroundObjects is the order along
 * the track, and each check relies on it.
 */
#include "game/themes/ThemeGroundPooler.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace quiver {

void ThemeGroundPooler::SetFollowingThemeObject(const std::string& themeObject, Transform* followed) {
  followedTransform = Ref<Transform>(followed);
  if (!followed) {
    Log::Error("ThemeGroundPooler: nothing to follow; no ground tiles");
    return;
  }
  const Vector3 start = followed->position();
  for (int i = 0; i < poolSize; ++i) {
    // With a length of 10 and four tiles, they stand 0, 10, 20 and 30 ahead of the start.
    GameObject* tile = Templates::Instantiate(themeObject, start + Vector3::forward() * (themeGroundLength * i),
                                              Quaternion::identity(), transform());
    if (!tile) return;  // Templates logged the unknown name
    themeGroundObjects.emplace_back(tile->transform());
  }
  // A repeated call replaces the running check, so two loops never move tiles at once.
  if (checkRoutine_.IsRunning()) StopRoutine(checkRoutine_);
  checkRoutine_ = StartRoutine(CheckRoutine(), "ThemeGroundPooler.Check");
}

Routine ThemeGroundPooler::CheckRoutine() {
  while (true) {
    co_await WaitForSeconds{0.1f};
    if (isWorking) CheckRespawn();
  }
}

void ThemeGroundPooler::CheckRespawn() {
  Transform* followed = followedTransform.get();
  if (!followed || themeGroundObjects.empty()) return;
  Transform* first = themeGroundObjects.front().get();
  Transform* last = themeGroundObjects.back().get();
  if (!first || !last) return;
  // With length 10 and ratio 1.5, a first tile at z 0 stays until the followed object is beyond z
  // 15; if the last tile is at 30, the first then goes to 40.
  if (followed->position().z - first->position().z <= themeGroundLength * respawnDistanceRatio) return;
  themeGroundObjects.erase(themeGroundObjects.begin());
  const Vector3 place = last->position() + Vector3::forward() * themeGroundLength;
  first->SetPosition(place - Vector3::up() * downAmount);
  themeGroundObjects.emplace_back(first);
  Tweens::Move(first, place, respawnPeriod);
  Tweens::PunchScale(first, Vector3::one() * -0.5f, respawnPeriod, 10, 1.f);
}

}  // namespace quiver

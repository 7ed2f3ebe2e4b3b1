#pragma once
// A few ground tiles laid end to end ahead of the followed object; the tile it has left far enough
// behind moves to the front, rising from below.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class ThemeGroundPooler : public engine::Behaviour {
 public:
  int poolSize = 4;
  engine::Ref<engine::Transform> followedTransform;
  float themeGroundLength = 10.f;     // length of one tile along the world's forward axis
  float downAmount = 5.f;             // depth below its place from which a moved tile rises
  float respawnPeriod = 0.5f;         // seconds of the rise
  float respawnDistanceRatio = 1.5f;  // tile lengths the followed object must be past the first tile
  std::vector<engine::Ref<engine::Transform>> themeGroundObjects;  // front (oldest) first
  bool isWorking = true;

  // Creates poolSize tiles of `themeObject` under this object and starts the check every 0.1 s.
  void SetFollowingThemeObject(const std::string& themeObject, engine::Transform* followed);
  // One check: moves at most the first tile to the front.
  void CheckRespawn();

 private:
  engine::Routine CheckRoutine();
  engine::RoutineHandle checkRoutine_;
};

}  // namespace quiver

#pragma once
// Creates the level's environment from a theme pack: scenery, the ground that follows the player
// (one object or a tile pool), and the scene's fog colour and sky.
#include <vector>

#include "core/base/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/themes/SimpleThemePack.h"
#include "game/themes/ThemeGroundPooler.h"

namespace quiver {

class SimpleThemeManager : public Singleton<SimpleThemeManager> {
 public:
  std::vector<SimpleThemePack> themePacks;
  engine::Ref<engine::Transform> follower;  // what the ground follows (the player's follower)
  engine::Ref<engine::GameObject> currentEnvironmentObject;
  engine::Ref<engine::GameObject> currentFollowingObject;  // the following ground or "ParallaxGround"
  engine::Ref<ThemeGroundPooler> groundPooler;
  float followingPeriod = 0.5f;  // seconds
  float respawnPeriod = 0.5f;    // seconds
  float respawnDownAmount = 10.f;
  float respawnDistanceRatio = 1.5f;
  int groundPoolSize = 2;
  bool isTestingThempack = false;  // development: always testIndex
  int testIndex = 0;

  // Pack `index` modulo the pack count (a negative index wraps too). Nothing without packs.
  void UseThemepack(int index);
};

}  // namespace quiver

/*
 * Builds the environment of one theme pack in a single pass: a pack is picked, its scenery is
 * created under this object, then its ground, and last the fog colour and sky go to the scene-wide
 * render settings. The ground's later movement is left to a component added here, a follower for
 * one object or a pooler for tiles, so this class has no per-frame work.
 */
#include "game/themes/SimpleThemeManager.h"

#include "engine/log/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Templates.h"
#include "game/themes/ThemeGroundFollower.h"

using namespace engine;

namespace quiver {

void SimpleThemeManager::UseThemepack(int index) {
  const int count = static_cast<int>(themePacks.size());
  if (count == 0) {
    Log::Error("SimpleThemeManager: no theme packs; the level keeps its environment");
    return;
  }
  // The remainder keeps the sign of the index, so with 3 packs index 7 gives 1 but -1 gives -1,
  // which the branch below wraps to 2. The test index is not reduced here, so 5 with 3 packs is
  // also wrapped there, to 2.
  int at = isTestingThempack ? testIndex : index % count;
  if (at < 0 || at >= count) {
    Log::Warning("SimpleThemeManager: pack " + std::to_string(at) + " is out of range; using its wrap");
    at = ((at % count) + count) % count;
  }
  const SimpleThemePack& pack = themePacks[static_cast<size_t>(at)];

  currentEnvironmentObject =
      Ref<GameObject>(Templates::Instantiate(pack.environmentObject, Vector3::zero(), Quaternion::identity(), transform()));

  Transform* followed = follower.get();
  if (pack.isFollowingStraight) {
    const Vector3 start = followed ? followed->position() : Vector3::zero();
    GameObject* ground = Templates::Instantiate(pack.followingObject, start, Quaternion::identity());
    currentFollowingObject = Ref<GameObject>(ground);
    if (ground) {
      auto* groundFollower = ground->AddComponent<ThemeGroundFollower>();
      groundFollower->followTarget = follower;
      groundFollower->smoothDampTime = followingPeriod;
    }
  } else {
    GameObject* root = GameObject::Create("ParallaxGround");
    currentFollowingObject = Ref<GameObject>(root);
    auto* pooler = root->AddComponent<ThemeGroundPooler>();
    groundPooler = Ref<ThemeGroundPooler>(pooler);
    // The sizes must be set before SetFollowingThemeObject, which reads poolSize and
    // themeGroundLength at once to lay the tiles.
    pooler->poolSize = groundPoolSize;
    pooler->themeGroundLength = pack.followingObjectLength;
    pooler->downAmount = respawnDownAmount;
    pooler->respawnPeriod = respawnPeriod;
    pooler->respawnDistanceRatio = respawnDistanceRatio;
    pooler->SetFollowingThemeObject(pack.followingObject, followed);
  }

  RenderSettings::SetFogColor(pack.fogColor);
  RenderSettings::SetSkybox(pack.skyboxMaterial);
}

}  // namespace quiver

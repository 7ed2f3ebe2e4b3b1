/*
 * Start shows the last level, and Update then picks a level from the gate's distance along z.
 * LoadLevel does the switching and skips a repeat of the current index. OnAllDead fixes the level
 * and ends the distance checks.
 */
#include "game/track/LODPowerUp.h"

#include "engine/time/Time.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/track/FogLODApplier.h"

namespace quiver {

void LODPowerUp::Awake() {
  FogLODApplier* fog = FogLODApplier::I();
  if (!fog || fog->active) return;
  SetEnabled(false);
  for (const auto& tween : tweens)
    if (tween) tween->SetEnabled(false);
  for (const auto& manager : managers)
    if (manager) manager->SetEnabled(false);
}

// An empty list gives -1, which equals the initial index, so nothing happens.
void LODPowerUp::Start() { LoadLevel(static_cast<int>(lodLevels.size()) - 1); }

void LODPowerUp::LoadLevel(int i) {
  if (i == currentLevelIndex) return;
  currentLevelIndex = i;
  if (i < 0 || i >= static_cast<int>(lodLevels.size())) return;
  for (const LODPowerUpSingleLevel& level : lodLevels)
    if (level.obj) level.obj->SetActive(false);
  if (engine::GameObject* shown = lodLevels[static_cast<size_t>(i)].obj.get()) shown->SetActive(true);
}

void LODPowerUp::Update() {
  if (!isActive || engine::Time::frameCount() % distanceCheckFrequency != 0) return;
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  engine::Transform* player = level ? level->Player.get() : nullptr;
  if (!player) return;
  // Signed on purpose of the comparison below: a gate already behind the player gives a negative
  // distance and matches the first level whose limit is not negative.
  const float d = transform()->position().z - player->position().z;
  for (size_t i = 0; i < lodLevels.size(); ++i)
    if (lodLevels[i].maxDistance >= d) {
      LoadLevel(static_cast<int>(i));
      return;
    }
}

void LODPowerUp::OnAllDead(EnemyGroup*) {
  LoadLevel(allDeadGroupLodLevel);
  // Otherwise the next distance check could replace the level just chosen.
  isActive = false;
}

}  // namespace quiver

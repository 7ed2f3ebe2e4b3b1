#include "game/merge/BulletLevelController.h"

namespace quiver {

void BulletLevelController::Start() {
  bulletLevelsToContainers.clear();
  for (const auto& c : bulletLevelContainers) bulletLevelsToContainers[c.level] = c;
}

const BulletLevelContainer* BulletLevelController::Find(int32_t level) const {
  auto it = bulletLevelsToContainers.find(level);
  return it == bulletLevelsToContainers.end() ? nullptr : &it->second;
}

int32_t BulletLevelController::GetDamageInt(int32_t level) const {
  const auto* c = Find(level);
  return c ? c->damageInt : 0;
}

float BulletLevelController::GetDamageFloat(int32_t level) const {
  const auto* c = Find(level);
  return c ? c->damageFloat : 0.f;
}

}  // namespace quiver

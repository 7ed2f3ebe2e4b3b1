/*
 * Serves enemy tuning and type lookups to the scene. Awake registers the instance and Start
 * indexes the type entries, so a lookup before Start finds nothing.
 */
#include "game/enemies/EnemyController.h"

#include "engine/log/Log.h"

namespace quiver {

void EnemyController::Awake() { SetI(this); }

void EnemyController::Start() {
  typeToContainer_.clear();
  for (const auto& c : enemyTypeContainers) typeToContainer_[c.enemyType] = c;
}

const EnemyTypeContainer* EnemyController::GetEnemyTypeContainer(EnemyType wantedType) const {
  auto it = typeToContainer_.find(wantedType);
  return it == typeToContainer_.end() ? nullptr : &it->second;
}

const EnemyControllerSettings& EnemyController::Settings() {
  if (EnemyController* c = I()) return *c;
  // Static, so the returned reference stays valid after the call and later calls share it.
  static const EnemyControllerSettings defaults;
  static bool warned = false;
  if (!warned) {
    warned = true;
    engine::Log::Warning("EnemyController missing from the scene; enemies use the default tuning");
  }
  return defaults;
}

}  // namespace quiver

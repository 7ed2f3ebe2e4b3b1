/*
 * Raises the level count at most once per trigger; the flag is set before the manager lookup, so a
 * contact without a manager uses it up.
 */
#include "game/track/TriggerIncrementLevel.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/levels/LevelManager.h"

namespace quiver {

void TriggerIncrementLevel::OnTriggerEnter(engine::Collider* other) {
  if (didActivate || !other || !engine::LayerMask::Contains(targetLayerMask, other->gameObject()->layer())) return;
  didActivate = true;
  if (LevelManager* levels = LevelManager::I()) levels->IncreaseLevelCount();
}

}  // namespace quiver

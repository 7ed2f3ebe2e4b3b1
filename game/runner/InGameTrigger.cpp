/*
 * Lets the first collider on a layer in targetLayerMask call CollectToInGameStart, then ignores
 * later entries, even when no GameStates existed to take the call.
 */
#include "game/runner/InGameTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/common/GameStates.h"

namespace quiver {

void InGameTrigger::OnTriggerEnter(engine::Collider* other) {
  if (didActivate || !other || !engine::LayerMask::Contains(targetLayerMask, other->gameObject()->layer())) return;
  didActivate = true;
  if (GameStates* states = GameStates::I()) states->CollectToInGameStart();
}

}  // namespace quiver

/*
 * Turns the player's first touch of the pickup into a pet activation through PetManager, and
 * destroys the pickup at start when the stored permanent flag is already 1.
 */
#include "game/runner/PetActivatorTrigger.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Object.h"
#include "game/common/GameVariablesController.h"
#include "game/runner/PetManager.h"

using namespace engine;

namespace quiver {

void PetActivatorTrigger::Start() {
  if (PlayerPrefs::GetInt(PetManager::PermanentPetDataName, 0) == 1) Object::Destroy(gameObject());
}

void PetActivatorTrigger::OnTriggerEnter(Collider* other) {
  if (!IsActive || used || !other) return;
  GameVariablesController* vars = GameVariablesController::I();
  if (!vars || !LayerMask::Contains(vars->playerLayer, other->gameObject()->layer())) return;
  // Set before the activation, so a second collider of the player that enters later finds the
  // pickup spent.
  used = true;
  if (petModel) petModel->SetActive(false);
  if (PetManager* pets = PetManager::Instance.get())
    pets->ActivatePet();
  else
    Log::Warning("PetActivatorTrigger: no pet manager in the scene; the pickup gives nothing");
}

}  // namespace quiver

/*
 * Turns developer key presses into calls of installed actions, testing each first because calling
 * an empty std::function throws.
 */
#include "core/ui/HotkeyManager.h"

#include "engine/input/DeveloperKeys.h"

using namespace engine;

namespace quiver {

void HotkeyManager::Update() {
#if QUIVER_DEVELOPER
  if (DeveloperKeys::GetKeyDown(KeyCode::P)) {
    if (actions_.togglePassingArrowMerge) actions_.togglePassingArrowMerge();
    if (actions_.bossPushbackDrive) actions_.bossPushbackDrive();
  }
  if (DeveloperKeys::GetKeyDown(KeyCode::M))
    if (actions_.gainCurrency) actions_.gainCurrency(kCheatCoins, false);
#endif
}

}  // namespace quiver

/*
 * Polls the number keys each frame and switches prepared screens on through a helper that skips an
 * unset screen. Outside developer builds Update is empty.
 */
#include "core/ui/CTRCanvasController.h"

#include "engine/input/DeveloperKeys.h"

using namespace engine;

namespace quiver {

#if QUIVER_DEVELOPER
namespace {
void SetActive(const Ref<GameObject>& screen, bool active) {
  if (screen) screen->SetActive(active);
}
}  // namespace
#endif

void CTRCanvasController::Update() {
#if QUIVER_DEVELOPER
  if (DeveloperKeys::GetKeyDown(KeyCode::Alpha1)) {
    SetActive(ActivateOne, true);
    SetActive(ActivateTwo, false);
    SetActive(ActivateThree, false);
    SetActive(ActivateFour, false);
    SetActive(ActivateFive, false);
  }
  // These keys only add screens: pressing 1 and then 3 leaves the first and third both active.
  if (DeveloperKeys::GetKeyDown(KeyCode::Alpha2)) SetActive(ActivateTwo, true);
  if (DeveloperKeys::GetKeyDown(KeyCode::Alpha3)) SetActive(ActivateThree, true);
  if (DeveloperKeys::GetKeyDown(KeyCode::Alpha4)) SetActive(ActivateFour, true);
  if (DeveloperKeys::GetKeyDown(KeyCode::Alpha5)) SetActive(ActivateFive, true);
#endif
}

}  // namespace quiver

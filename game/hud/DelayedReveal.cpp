/*
 * Each enable hides the target first, then a coroutine shows it after the delay.
 */
#include "game/hud/DelayedReveal.h"

using namespace engine;

namespace quiver {

void DelayedReveal::OnEnable() {
  if (GameObject* go = target.get()) go->SetActive(false);
  StartRoutine(Reveal(Ref<DelayedReveal>(this)), "DelayedReveal");
}

Routine DelayedReveal::Reveal(Ref<DelayedReveal> self) {
  co_await WaitForSecondsRealtime{self->delay};
  // The component may be destroyed during the wait, so self is checked before its target.
  if (!self) co_return;
  if (GameObject* go = self->target.get()) go->SetActive(true);
}

}  // namespace quiver

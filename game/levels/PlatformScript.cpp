/*
 * Hands a piece's listed rigid bodies over to physics, skipping those that no longer exist.
 */
#include "game/levels/PlatformScript.h"

using namespace engine;

namespace quiver {

void PlatformScript::ActivateRbs() {
  for (const Ref<Rigidbody>& rb : rbsToActivateWhenReady) {
    if (Rigidbody* body = rb.get()) {
      body->SetIsKinematic(false);
      body->SetUseGravity(true);
    }
  }
}

}  // namespace quiver

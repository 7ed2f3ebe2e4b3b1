/*
 * Subscribes to the shared broadcaster on first activation. The lookup happens only once, so the
 * broadcaster's Awake must have set Instance by then.
 */
#include "core/mechanics/FlipbookSlave.h"

#include "core/mechanics/FlipbookBroadcaster.h"
#include "engine/log/Log.h"

using namespace engine;

namespace quiver {

void FlipbookSlave::OnEnable() {
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  broadcaster = FlipbookBroadcaster::Instance;
  if (!broadcaster) {
    Log::Warning("FlipbookSlave on '" + name() + "': no FlipbookBroadcaster in the scene");
    return;
  }
  broadcaster->SubscribeAnimation(animationIndex, this);
}

}  // namespace quiver

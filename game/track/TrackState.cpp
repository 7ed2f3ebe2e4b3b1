/*
 * Finds the engine's shared track state or creates it on demand; shutdown blocks only the
 * creation, not finding an existing one.
 */
#include "game/track/TrackState.h"

#include "engine/context/EngineContext.h"

namespace quiver {

TrackState* TrackState::Find() {
  engine::EngineContext* context = engine::EngineContext::Current();
  if (!context) return nullptr;
  if (auto* state = context->services().Find<TrackState>()) return state;
  if (context->services().ShuttingDown()) return nullptr;
  return context->services().Emplace<TrackState>();
}

}  // namespace quiver

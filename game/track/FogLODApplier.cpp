/*
 * Copies the flag once; changing it later leaves the fog alone.
 */
#include "game/track/FogLODApplier.h"

#include "engine/render/RenderSettings.h"

namespace quiver {

void FogLODApplier::Awake() {
  engine::RenderSettings::SetFog(active);
}

}  // namespace quiver

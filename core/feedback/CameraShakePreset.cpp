/*
 * Hands one preset's values to the current shaker, choosing the overload with or without explicit
 * influences. The shaker is looked up on every call, so none is kept.
 */
#include "core/feedback/CameraShakePreset.h"

#include "core/feedback/CameraShaker.h"
#include "engine/log/Log.h"

namespace quiver {

void CameraShakePreset::ShakeOnce() const {
  CameraShaker* shaker = CameraShaker::Instance();
  if (!shaker) {
    engine::Log::Warning("CameraShakePreset.ShakeOnce: no active camera shaker; nothing shaken");
    return;
  }
  if (showInfluenceSettings)
    shaker->ShakeOnce(magnitude, roughness, fadeIn, fadeOut, posInfluence, rotInfluence);
  else
    shaker->ShakeOnce(magnitude, roughness, fadeIn, fadeOut);
}

}  // namespace quiver

/*
 * Indexes the presets by shake type once at creation; later edits to the list do not reach the map
 * by themselves.
 */
#include "core/feedback/CameraShakeManager.h"

namespace quiver {

void CameraShakeManager::Awake() {
  for (const auto& preset : cameraShakePresets) cameraShakeTypeToPresets[preset.cameraShakeType] = preset;
}

void CameraShakeManager::ShakeCamera(CameraShakeType wantedShakeType) {
  auto it = cameraShakeTypeToPresets.find(wantedShakeType);
  if (it != cameraShakeTypeToPresets.end()) it->second.ShakeOnce();
}

}  // namespace quiver

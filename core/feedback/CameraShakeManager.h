#pragma once
// Plays a named camera shake from the editor-made presets.
#include <map>
#include <vector>

#include "core/base/Singleton.h"
#include "core/feedback/CameraShakePreset.h"
#include "core/feedback/CameraShakeType.h"

namespace quiver {

class CameraShakeManager : public Singleton<CameraShakeManager> {
 public:
  std::vector<CameraShakePreset> cameraShakePresets;
  // Built from the list at creation; a later preset of a type replaces an earlier one.
  std::map<CameraShakeType, CameraShakePreset> cameraShakeTypeToPresets;

  // A type without a preset does nothing.
  void ShakeCamera(CameraShakeType wantedShakeType);

 protected:
  void Awake() override;
};

}  // namespace quiver

#pragma once
#include "core/feedback/CameraShakePreset.h"
#include "core/feedback/CameraShakeType.h"
#include "core/modules/EffectModule.h"

namespace quiver {

class EffectModuleCameraShake : public EffectModule {
 public:
  bool customProperties = false;  // shake with shakePreset instead of the named shake
  CameraShakeType shakeType = CameraShakeType::Normal;
  CameraShakePreset shakePreset;
  void ActivateModule() override;
};

}  // namespace quiver

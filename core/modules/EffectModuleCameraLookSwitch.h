/*
 * An effect module whose settings hold a camera look target type and a fastSet flag.
 */
#pragma once
#include "core/camera/CameraLookTargetType.h"
#include "core/modules/EffectModule.h"

namespace quiver {

class EffectModuleCameraLookSwitch : public EffectModule {
 public:
  CameraLookTargetType lookType = CameraLookTargetType::InGame;
  bool fastSet = false;
  void ActivateModule() override;
};

}  // namespace quiver

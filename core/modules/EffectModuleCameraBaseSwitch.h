/*
 * An effect module whose settings hold a camera base target type and a fastSet flag.
 */
#pragma once
#include "core/camera/CameraBaseTargetType.h"
#include "core/modules/EffectModule.h"

namespace quiver {

class EffectModuleCameraBaseSwitch : public EffectModule {
 public:
  CameraBaseTargetType baseType = CameraBaseTargetType::InGame;
  bool fastSet = false;
  void ActivateModule() override;
};

}  // namespace quiver

#pragma once
// One editor-made camera shake.
#include "core/feedback/CameraShakeType.h"
#include "engine/math/Vector3.h"

namespace quiver {

struct CameraShakePreset {
  CameraShakeType cameraShakeType = CameraShakeType::Normal;
  float magnitude = 15.f;
  float roughness = 1.f;
  float fadeIn = 0.6f;   // seconds
  float fadeOut = 0.6f;  // seconds
  // When set, the two influences below are used; otherwise the shaker's defaults.
  bool showInfluenceSettings = false;
  engine::Vector3 posInfluence;  // per-axis strength of the camera's movement
  engine::Vector3 rotInfluence;  // per-axis strength of the camera's turn

  // Starts this shake on the scene's shaker; a warning and nothing without one.
  void ShakeOnce() const;
};

}  // namespace quiver

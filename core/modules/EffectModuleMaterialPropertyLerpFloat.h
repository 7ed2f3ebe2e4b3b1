#pragma once
// Lerps a float property of a renderer's material (through a property block) from the value found
// when first active to `targetVal`.
#include <string>

#include "core/modules/EffectModuleMaterialPropertyLerp.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EffectModuleMaterialPropertyLerpFloat : public EffectModuleMaterialPropertyLerp {
 public:
  engine::Ref<engine::Renderer> targetRenderer;
  std::string targetPropName;
  int targetMatIndex = 0;
  float targetVal = 0.f;
  engine::MaterialPropertyBlock propBlock;
  float startVal = 0.f;

  void ApplyEffect(float lerpVal) override;

 protected:
  void Awake() override;
};

}  // namespace quiver

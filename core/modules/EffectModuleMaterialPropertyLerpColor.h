#pragma once
// Lerps a colour property of renderers' materials (through property blocks) from the colour found
// when first active to `targetColor`, with an optional cooldown between activations.
#include <string>
#include <vector>

#include "core/modules/EffectModuleMaterialPropertyLerp.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EffectModuleMaterialPropertyLerpColor : public EffectModuleMaterialPropertyLerp {
 public:
  engine::Ref<engine::Renderer> targetRenderer;  // unset: the first of `rends` is taken out
  std::vector<engine::Ref<engine::Renderer>> rends;
  std::string targetPropName;
  int targetMatIndex = 0;
  engine::Color targetColor;
  bool isCooldownActive = false;
  float cooldown = 0.3f;  // scaled seconds
  engine::MaterialPropertyBlock propBlock;
  engine::Color startColor;
  bool canDo = true;

  void ActivateModule() override;
  void ApplyEffect(float lerpVal) override;

 protected:
  void Awake() override;
};

}  // namespace quiver

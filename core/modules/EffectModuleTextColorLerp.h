#pragma once
// Lerps a UI graphic's colour from the colour found when first active to `targetColor` (the coin
// counter and buy button flash red when coins are short).
#include "core/modules/EffectModuleMaterialPropertyLerp.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace quiver {

class EffectModuleTextColorLerp : public EffectModuleMaterialPropertyLerp {
 public:
  engine::Ref<engine::Graphic> graphic;
  engine::Color targetColor;
  engine::Color startColor;

  void ApplyEffect(float lerpVal) override;

 protected:
  void Awake() override;
};

}  // namespace quiver

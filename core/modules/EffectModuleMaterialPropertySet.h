/*
 * Holds a target renderer slot and three candidate values; propertyType picks the one
 * ActivateModule writes, and the other two are ignored.
 */
#pragma once
// Sets one per-renderer material property at once.
#include <string>

#include "core/modules/EffectModule.h"
#include "core/modules/MaterialEffectsPropertyType.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EffectModuleMaterialPropertySet : public EffectModule {
 public:
  engine::Ref<engine::Renderer> affectedRenderer;
  std::string propName;
  // Outside 0 to materialCount - 1, activation logs an error and writes nothing.
  int targetMatIndex = 0;
  MaterialEffectsPropertyType propertyType = MaterialEffectsPropertyType::Color;
  engine::Color wantedColorVal;
  float wantedFloatVal = 0.f;
  engine::Vector4 wantedVector4Val;
  // Scratch copy, refilled from the renderer's slot on each activation before the one property is
  // changed.
  engine::MaterialPropertyBlock propBlock;

  void ActivateModule() override;
  bool isColor() const { return propertyType == MaterialEffectsPropertyType::Color; }
  bool isFloat() const { return propertyType == MaterialEffectsPropertyType::Float; }
  bool isVector4() const { return propertyType == MaterialEffectsPropertyType::Vector4; }
};

}  // namespace quiver

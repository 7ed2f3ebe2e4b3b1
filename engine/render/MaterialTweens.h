#pragma once
// Tweens of a renderer's own material properties (the renderer's instance, as `material()` gives).
// Bound to the renderer: they die with it.
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace engine {

class MaterialTweens {
 public:
  static TweenRef ColorTo(Renderer* renderer, std::string property, Color endValue, float duration) {
    auto material = renderer->material();
    return Tweens::To<Color>(
        renderer, [material, property] { return material->GetColor(property); },
        [material, property](Color c) { material->SetColor(property, c); }, endValue, duration);
  }
  static TweenRef FloatTo(Renderer* renderer, std::string property, float endValue, float duration) {
    auto material = renderer->material();
    return Tweens::To<float>(
        renderer, [material, property] { return material->GetFloat(property); },
        [material, property](float f) { material->SetFloat(property, f); }, endValue, duration);
  }
};

}  // namespace engine

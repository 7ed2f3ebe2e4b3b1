#pragma once
// A fade flash on a UI graphic: alpha 0 -> targetAlpha -> 0, half of `duration` each way, as two
// fade tweens advanced per frame. A new Activate() restarts from alpha 0.
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenRef.h"

namespace engine {
class Graphic;
}

namespace quiver {

class BumpFadeout : public engine::Behaviour {
 public:
  engine::Ref<engine::Graphic> fadeGraphic;
  float targetAlpha = 0.4f;
  float duration = 1.f;  // seconds, both halves together
  engine::AnimationCurve fadeInCurve;
  engine::AnimationCurve fadeOutCurve;
  engine::TweenRef fadeTween;  // the tween of the current half

  // Nothing without a graphic.
  void Activate();

 private:
  void FadeOut();
};

}  // namespace quiver

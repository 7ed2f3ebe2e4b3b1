#pragma once
// Slides its object in from `beginOffset` units along world x when it first becomes active.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"

namespace quiver {

class SlideInOnAwake : public engine::Behaviour {
 public:
  float slideDuration = 0.3f;
  engine::Ease slideEase = engine::Ease::Unset;  // Unset: the tween default
  engine::Vector3 firstPos;
  float beginOffset = 100.f;

 protected:
  void OnEnable() override;

 private:
  bool firstActivationDone_ = false;
};

}  // namespace quiver

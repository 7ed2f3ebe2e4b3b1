#pragma once
// Fades a gradient background in each time it is shown: from a tenth of its opacity to its own
// colours over `fadeInPeriod` scaled seconds.
#include "core/ui/UIGradient.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class UIGradientFadeInOut : public engine::Behaviour {
 public:
  engine::Ref<UIGradient> backgroundGradient;
  engine::Color targetColor1, targetColor2;  // the gradient's colours at creation
  float fadeInPeriod = 0.2f;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Fade();
  engine::RoutineHandle fade_;
};

}  // namespace quiver

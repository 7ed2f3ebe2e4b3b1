#pragma once
// The easing curves: each maps elapsed time to eased progress, 0 at the start and (except the
// flash family with an even flash count) 1 at the end. Overshooting shapes (Back, Elastic) leave
// [0, 1] in between.
#include "engine/tween/Ease.h"

namespace engine {

class EaseFunctions {
 public:
  static constexpr float kDefaultOvershoot = 1.70158f;

  // time and duration in seconds (time is clamped to [0, duration]; a duration <= 0 gives the
  // end value). overshootOrAmplitude: the overshoot of the Back eases, the amplitude of the
  // Elastic eases (below 1 counts as 1), the number of flashes of the Flash eases (rounded, at
  // least 1). period: the Elastic period in seconds, 0 picks 0.3 of the duration (0.45 for
  // InOutElastic); not used by the other eases.
  static float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
                        float period = 0.0f);
};

}  // namespace engine

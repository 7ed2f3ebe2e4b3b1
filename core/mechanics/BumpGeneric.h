#pragma once
// A uniform scale bump: rest scale -> rest x lastScaleMultiplier -> rest, each half in physics
// steps, as scale tweens or (dontTrustTweens) as the component's own routine. A new BumpObj()
// while one runs snaps back to the rest scale and starts over, so bumps never pile up and the
// rest scale never drifts.
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenRef.h"

namespace quiver {

class BumpGeneric : public engine::Behaviour {
 public:
  float scaleUpDur = 0.3f;  // seconds
  engine::AnimationCurve scaleUpCurve;
  float lastScaleMultiplier = 1.1f;  // peak scale as a multiple of the rest scale
  float scaleDownDur = 0.3f;         // seconds
  engine::AnimationCurve scaleDownCurve;
  bool dontTrustTweens = false;  // animate with the component's own routine, not a tween
  bool bumpOnCreate = false;
  bool bumpInfinite = false;

  // Cleared by callers to end an endless bump after the current cycle.
  bool CanInfiniteBump() const { return canInfiniteBump_; }
  void SetCanInfiniteBump(bool value) { canInfiniteBump_ = value; }

  float firstScale = 1.f;            // rest scale, the local scale's x read at creation
  float scaledUpTargetScale = 1.1f;  // firstScale * lastScaleMultiplier
  engine::TweenRef bumpTween;  // the tween of the current half
  engine::RoutineHandle bumpRoutine;  // the routine of routine mode

  // Nothing while the object is inactive in the hierarchy.
  void BumpObj();

 protected:
  void Awake() override;

 private:
  // Tween mode: the half up to the peak (then the one down) or down to the rest scale (then,
  // while endless, a fresh bump).
  void TweenHalf(bool up);
  static engine::Routine Cycle(engine::Ref<BumpGeneric> self);
  bool canInfiniteBump_ = true;
};

}  // namespace quiver

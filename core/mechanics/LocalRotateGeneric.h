#pragma once
// A rotation bump: local Euler angles rotateStart -> rotate -> rotateStart, half of rotateDur each
// way; with `infinite` it starts again after each return. Tween mode turns by local-rotation tweens
// (the shortest way, advanced per frame); routine mode blends the three angles per physics step.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenRef.h"

namespace quiver {

class LocalRotateGeneric : public engine::Behaviour {
 public:
  float rotateDur = 0.3f;  // seconds, both halves together
  engine::AnimationCurve rotateFirstEase;
  engine::AnimationCurve rotateResetEase;
  engine::Vector3 rotateStart;  // Euler angles, degrees
  engine::Vector3 rotate;       // Euler angles, degrees
  bool dontTrustTweens = false;
  bool bumpOnCreate = false;
  bool infinite = false;
  engine::TweenRef bumpTween;  // the tween of the current half
  engine::RoutineHandle bumpRoutine;

  // Routine mode does nothing while the object is inactive in the hierarchy.
  void BumpObj();

 protected:
  void Awake() override;

 private:
  // Tween mode: the half out to `rotate` (then the one back) or back to rotateStart (then, with
  // `infinite`, a fresh bump).
  void TweenHalf(bool out);
  static engine::Routine Cycle(engine::Ref<LocalRotateGeneric> self);
};

}  // namespace quiver

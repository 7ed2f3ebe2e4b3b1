#pragma once
// A rotation bump: local Euler angles rotateStart -> rotate -> rotateStart, half of rotateDur each
// way; with `infinite` it starts again after each return.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"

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
  engine::RoutineHandle bumpTween;
  engine::RoutineHandle bumpRoutine;

  void BumpObj();

 protected:
  void Awake() override;

 private:
  static engine::Routine Cycle(engine::Ref<LocalRotateGeneric> self, bool tweenMode);
};

}  // namespace quiver

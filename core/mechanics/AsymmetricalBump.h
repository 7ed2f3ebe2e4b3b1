#pragma once
// A per-axis scale bump along curves, advanced at the end of every frame by the scaled frame
// time. Activate() restarts every active axis from its first scale; inactive axes are untouched.
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class AsymmetricalBump : public engine::Behaviour {
 public:
  bool xBumpActive = false;
  float xBumpFirstScale = 1.f;
  float xBumpLastScale = 1.f;
  engine::AnimationCurve xBumpCurve;
  bool yBumpActive = false;
  float yBumpFirstScale = 1.f;
  float yBumpLastScale = 1.f;
  engine::AnimationCurve yBumpCurve;
  bool zBumpActive = false;
  float zBumpFirstScale = 1.f;
  float zBumpLastScale = 1.f;
  engine::AnimationCurve zBumpCurve;
  float duration = 1.f;  // seconds
  engine::RoutineHandle bumpRoutine;

  // Nothing while the object is inactive in the hierarchy.
  void Activate();
  // Leaves the scale where it is.
  void Stop();

 private:
  static engine::Routine Bump(engine::Ref<AsymmetricalBump> self);
  // Every active axis at first + (last - first) * curve(u); the curve is not clamped.
  void Apply(float u);
};

}  // namespace quiver

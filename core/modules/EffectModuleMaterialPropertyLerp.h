#pragma once
// Base of the lerp modules: each activation restarts a routine that applies the curve's value at
// the elapsed fraction of `effectDuration`, once per frame end, until the duration has passed.
// The routine runs on the module's object and ends when that object is deactivated.
#include "core/modules/EffectModule.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class EffectModuleMaterialPropertyLerp : public EffectModule {
 public:
  float effectDuration = 1.f;  // scaled seconds
  engine::AnimationCurve effectCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::RoutineHandle lerpRoutine;

  void ActivateModule() override { RestartLerp(); }
  virtual void ApplyEffect(float lerpVal) { (void)lerpVal; }

 protected:
  void RestartLerp();

 private:
  static engine::Routine Lerp(engine::Ref<EffectModuleMaterialPropertyLerp> self);
};

}  // namespace quiver

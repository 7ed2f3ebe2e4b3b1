#pragma once
// The appear effect: from zero scale, after `delay` scaled seconds, grows a target back to its
// scale along a curve, in physics steps, then calls back. A new trigger replaces a running growth.
#include <functional>

#include "core/mechanics/RespawnEffect.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class ScalingUp : public RespawnEffect {
 public:
  float scaleDur = 0.8f;  // seconds
  engine::AnimationCurve scaleCurve;
  // The scale grown to: the target's scale when the effect starts. A target found at zero scale
  // (shrunk away, or copied from a shrunk object) and a restart during a growth keep the value
  // held here, so a respawn never grows back to zero or to a half-grown size.
  engine::Vector3 targetScale = engine::Vector3::one();
  engine::RoutineHandle scaleUpRoutine;

  void ActivateRespawnEffect(engine::Transform* effectTarget, std::function<void()> onEffectComplete) override;
  // Stops a running growth where it is.
  void Stop();
  float GetScaleDur() const { return scaleDur; }
  float delay() const { return delay_; }  // seconds, scaled
  void SetDelay(float value) { delay_ = value; }

 private:
  static engine::Routine Grow(engine::Ref<ScalingUp> self, engine::Ref<engine::Transform> target, bool keepTarget,
                              std::function<void()> onEffectComplete);
  float delay_ = 0.f;
  engine::Ref<engine::Transform> growingTarget_;
};

}  // namespace quiver

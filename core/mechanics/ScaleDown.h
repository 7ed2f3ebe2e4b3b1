#pragma once
// The disappear effect: shrinks a target's local scale to zero along a curve, in physics steps,
// then calls back. A new trigger replaces a running shrink.
#include <functional>

#include "core/mechanics/DeactivateEffect.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class ScaleDown : public DeactivateEffect {
 public:
  float scaleDur = 0.8f;  // seconds
  engine::AnimationCurve scaleCurve;
  engine::Vector3 targetScale = engine::Vector3::zero();
  engine::RoutineHandle scaleDownRoutine;

  // Nothing at all, no callback either, while the target's object is inactive in the hierarchy.
  void TriggerDeactivationEffect(engine::Transform* effectTarget, std::function<void()> onEffectComplete) override;
  // The same on this component's own transform.
  void Activate(std::function<void()> onEffectComplete);

 private:
  static engine::Routine Shrink(engine::Ref<ScaleDown> self, engine::Ref<engine::Transform> target,
                                std::function<void()> onEffectComplete);
};

}  // namespace quiver

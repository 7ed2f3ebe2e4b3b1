#pragma once
// Plays, or cross-fades to, a named animation state.
#include <string>

#include "core/modules/EffectModule.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EffectModulePlayAnimation : public EffectModule {
 public:
  engine::Ref<engine::Animator> targetAnimator;
  std::string animStateName = "TEST_STATE";
  bool crossFade = true;
  float crossFadeTime = 0.08f;  // seconds of fixed (unnormalised) time
  int animStateHash = -1;       // taken from animStateName when first active

  void ActivateModule() override;

 protected:
  void Awake() override;
};

}  // namespace quiver

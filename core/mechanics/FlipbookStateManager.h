#pragma once
// Switches between flipbook animation objects (one active at a time) and sets their play flag and
// rate together.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class FlipbookStateManager : public engine::Behaviour {
 public:
  int activeAnimation = 0;
  std::vector<engine::Ref<engine::GameObject>> flipbookAnimations;  // each carries a FlipbookAnimation

  // Nothing for the active index or one outside the list.
  void SetAnimationState(int index);
  void StopAnimation();
  void PlayAnimation();
  // Takes effect at each animation's next start.
  void SetAnimationRates(int rate);
};

}  // namespace quiver

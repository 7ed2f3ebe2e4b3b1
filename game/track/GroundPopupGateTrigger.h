#pragma once
// A pad that pops a gate out of the ground in front of the player: a fixed gate, a catalogue gate
// of a pool type, or the randomised slot; it rises from below its place.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "game/track/InteractionTrigger.h"
#include "game/track/PowerUpSingle.h"

namespace quiver {

class GroundPopupGateTrigger : public InteractionTrigger {
 public:
  engine::Ref<engine::Transform> gate;
  float riseDuration = 0.3f;
  float waitingDepth = 2.f;
  engine::Ref<engine::Transform> poppedGateReference;
  bool useCustomGate = false;
  std::string customGateTemplate;
  // The popped gate's blockers are switched off at once, before the gate takes one at its start.
  bool removeBlockers = true;
  bool overridePool = false;
  std::vector<PowerUpSingle::PowerUpType> overridenPool;
  engine::Ref<engine::Animator> animator;

  void ActivateTrigger() override;

 private:
  std::string ChooseTemplate() const;
  engine::Routine Rise();
};

}  // namespace quiver

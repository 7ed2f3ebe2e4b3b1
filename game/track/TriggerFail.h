#pragma once
// Ends the run where it stands: by default a small win (not counted as a success on a boss
// level), with isBossFail the boss attacks and the win panel follows after a delay, without
// smallWin a plain loss. Fires on every counted contact unless set otherwise; the state machine
// refuses transitions out of states it does not end.
#include "game/track/LayerTrigger.h"

namespace quiver {

class TriggerFail : public LayerTrigger {
 public:
  bool smallWin = true;
  bool isBossFail = false;
  float bossFailDelay = 1.f;

  TriggerFail() { canMultipleActivate = true; }

 protected:
  void Fire(engine::Collider* other) override;
};

}  // namespace quiver

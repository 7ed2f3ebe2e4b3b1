#pragma once
// The panel shown after a new base bow. Opened from the level-end chest, closing it lets the won
// level go on.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace quiver {

class PostNewBowRewarded : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> closeButton;
  bool isOnTresure = false;  // set by the base-bow raise of the level-end chest

  // Hides the panel; from the chest, the won level goes on.
  void CheckIsOnTreasure();

 protected:
  void Awake() override;
};

}  // namespace quiver

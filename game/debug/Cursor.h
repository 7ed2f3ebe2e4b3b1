#pragma once
// Developer pointer of the merge phase: follows the mouse, and hides itself once the merge ends.
#include "engine/scene/Behaviour.h"

namespace quiver {

class Cursor : public engine::Behaviour {
 protected:
  void Update() override;
};

}  // namespace quiver

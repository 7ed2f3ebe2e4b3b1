#pragma once
// A developer canvas (developer builds only): key 1 shows the first prepared screen alone; keys 2
// to 5 switch on the second to fifth screen and leave the others as they are.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class CTRCanvasController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ActivateOne, ActivateTwo, ActivateThree, ActivateFour, ActivateFive;

 protected:
  void Update() override;
};

}  // namespace quiver

#pragma once
// Base of the layer-gated track triggers: a contact counts when the other collider's layer is in
// `targetLayerMask`; the first counted contact spends the trigger unless it may fire again.
#include <cstdint>

#include "core/mechanics/AsymmetricalBump.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Ref.h"

namespace quiver {

class LayerTrigger : public engine::Behaviour {
 public:
  int32_t targetLayerMask = 0;
  bool didActivate = false;
  bool canMultipleActivate = false;  // the triggers that have it default it to true
  engine::Ref<AsymmetricalBump> asymetricalBump;

  void OnTriggerEnter(engine::Collider* other) override {
    if (didActivate || !Counts(other)) return;
    if (!canMultipleActivate) didActivate = true;
    Fire(other);
  }

 protected:
  bool Counts(engine::Collider* other) const {
    return other && engine::LayerMask::Contains(targetLayerMask, other->gameObject()->layer());
  }
  void PlayBump() {
    if (AsymmetricalBump* bump = asymetricalBump.get()) bump->Activate();
  }
  virtual void Fire(engine::Collider* other) = 0;
};

}  // namespace quiver

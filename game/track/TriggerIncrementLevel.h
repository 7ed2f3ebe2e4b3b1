#pragma once
// A one-shot volume on the track: the first contact of an object of the target layers raises the
// stored level number by one.
#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace quiver {

class TriggerIncrementLevel : public engine::Behaviour {
 public:
  int32_t targetLayerMask = 0;
  bool didActivate = false;  // set on the first counted contact; later contacts are ignored

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace quiver

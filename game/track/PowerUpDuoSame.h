#pragma once
// A gate pair of one kind: two randomised slots, or two catalogue gates of two different types
// drawn from the pair's own pool.
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/track/PowerUpSingle.h"

namespace quiver {

class SwitchGateTrigger;

class PowerUpDuoSame : public engine::Behaviour {
 public:
  int32_t index = 1;
  float xValue = 3.f;
  std::vector<float> zOffsets;
  engine::Ref<engine::GameObject> gate1;
  engine::Ref<engine::GameObject> gate2;
  engine::Ref<SwitchGateTrigger> switchGateTrigger;
  bool overridePool = false;
  // Authored data: the draw works on a copy. With one type both gates are of it; a type the
  // catalogue lacks gives the randomised slot.
  std::vector<PowerUpSingle::PowerUpType> overridenPool;

 protected:
  void Start() override;
};

}  // namespace quiver

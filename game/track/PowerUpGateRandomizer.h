#pragma once
// A randomised gate slot: creates the gate the catalogue draws, as its child. Inside a gate pair
// it takes the paired draw; the second pair's slot draws only after the first pair's slot has
// drawn, so the pairing rules see the first pair's type.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class PowerUpGateRandomizer : public engine::Behaviour {
 public:
  bool drawn() const { return drawn_; }
  engine::Ref<engine::GameObject> created;  // the drawn gate, if any

 protected:
  void Start() override;

 private:
  void Draw(int current, int total);
  bool drawn_ = false;
  std::vector<engine::Ref<PowerUpGateRandomizer>> waitingAfterMe_;  // second-pair slots
};

}  // namespace quiver

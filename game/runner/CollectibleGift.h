#pragma once
// A gift that travels like a coin but on arrival adds gifts to the total gift counter.
#include "engine/scene/Event.h"
#include "game/runner/CrazyMoney.h"

namespace quiver {

class CollectibleGift : public CrazyMoney {
 public:
  bool IsActive = false;  // collectable by touch as well
  bool didActivate = false;
  // The gifts gained (the merge phase's gift counter listens; the recipe wires it).
  engine::Event<int32_t> onGiftGained;

  void GetSucked() override;
  void GetCollected() override;
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace quiver

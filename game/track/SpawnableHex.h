#pragma once
// The handle a hex group uses on the hex template it lays out.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/track/HexGroupCreator.h"
#include "game/track/PowerUpHex.h"

namespace quiver {

class SpawnableHex : public engine::Behaviour {
 public:
  engine::Ref<PowerUpHex> powerUpHex;
  engine::Ref<HexGroupCreator> hexGroupCreator;

  void SetHexGroup(HexGroupCreator* group) {
    hexGroupCreator = engine::Ref<HexGroupCreator>(group);
    if (PowerUpHex* hex = Hex()) hex->SetHexGroup(group);
  }
  void SetHealth(int newHealth) {
    if (PowerUpHex* hex = Hex()) hex->SetCustomHealth(newHealth);
  }

 private:
  PowerUpHex* Hex() {
    if (!powerUpHex) powerUpHex = engine::Ref<PowerUpHex>(GetComponent<PowerUpHex>());
    return powerUpHex.get();
  }
};

}  // namespace quiver

#pragma once
// The effect of a gate, door, block or stack: collected, it applies its type to the bow line-up
// and removes its object. It can fly to the player first and be collected on arrival.
#include <cstdint>
#include <optional>

#include "core/mechanics/AsymmetricalBump.h"
#include "core/pools/ObjectPooler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace quiver {

class PowerUpSingle : public engine::Behaviour {
 public:
  // Values are stored in content; shared with the in-run rewarded boosters.
  enum class PowerUpType : int32_t {
    FireRate = 0,
    X2 = 1,
    X3 = 2,
    X4 = 3,
    BigBullets = 4,
    X1 = 5,
    X5 = 6,
    X6 = 7,
    X7 = 8,
    X8 = 9,
    X9 = 10,
    X10 = 11,
    X11 = 12,
    X12 = 13,
    MultiGun = 14,
    XOther = 15,
    FireBullets = 16,
    IceBullets = 17,
    BowLevelUp = 18,
    BossPushBack = 19,
    OneTimePet = 20,
  };
  enum class PowerUpState : int32_t { Idle = 0, GoingTowardsPlayer = 1 };

  PowerUpType CurrentType = PowerUpType::FireRate;
  PowerUpState CurrentState = PowerUpState::Idle;
  engine::Ref<AsymmetricalBump> goToPlayerBump;  // played when the flight is requested
  float goToPlayerDelay = 0.4f;                  // seconds between the request and the flight
  bool downgrade = false;                        // MultiGun shows the negative effect
  int32_t intField = 0;  // FireRate: fire-rate units (negative lowers); XOther: arrows; MultiGun: bows
  float floatField = 0.f;
  bool boolField = false;
  float goingToPlayerStartTime = 0.f;  // scaled seconds
  engine::Event<> onCollectExtraFunction;  // after the effect, on every collection
  bool collectible = true;                 // false: GetCollected does nothing

  virtual void GoTowardsPlayer();
  // Applies the effect and destroys the object. A MultiGun below one bow loses the run instead
  // and leaves the power-up in place.
  virtual void GetCollected();
  void MakeUncollectible() { collectible = false; }

  // The arrows per shot of X1..X12, or none for the other types.
  static std::optional<int> ArrowCountOf(PowerUpType type);
  // The collect effect of a type (none for the types without an effect here).
  static std::optional<ObjectPooler::ObjectType> CollectEffectOf(PowerUpType type, int32_t intField, bool downgrade);

 protected:
  void FixedUpdate() override;  // the flight step

 private:
  bool collected_ = false;
};

}  // namespace quiver

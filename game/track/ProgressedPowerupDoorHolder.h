#pragma once
// The level's holder of progressive power-up doors. Only the registry that a level clears before
// it is replaced is here so far; the doors themselves come with the gates.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class ProgressedPowerupDoorHolder : public engine::Behaviour {
 public:
  inline static engine::Ref<ProgressedPowerupDoorHolder> Instance;  // the level's holder, if any
  inline static const std::string dartDoorLevelBoostData = "dart_door_level_boost";

  // The progressive door holders registered in the level.
  std::vector<engine::Ref<engine::Behaviour>> holders;

  // Empties the holder's list and clears Instance, so that the next level registers its own doors.
  static void ClearInstance() {
    if (ProgressedPowerupDoorHolder* holder = Instance.get()) holder->holders.clear();
    Instance = {};
  }

 protected:
  void Awake() override { Instance = engine::Ref<ProgressedPowerupDoorHolder>(this); }
};

}  // namespace quiver

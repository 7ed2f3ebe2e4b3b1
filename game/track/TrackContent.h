#pragma once
// Reads the track tuning from content/track: the gate catalogue ("track/catalogue"), the gate
// variables ("track/gates") and the dart and door tuning ("track/darts"). Bad entries are logged
// and keep the designed defaults.
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/track/PowerUpSingle.h"

namespace quiver {

class GlobalDartVariables;
class PowerUpController;
class TripleDoorUpgradeSettings;

class TrackContent {
 public:
  static void ApplyCatalogue(PowerUpController& controller, const nlohmann::json& json);
  static void ApplyGateVariables(const nlohmann::json& json);
  static void ApplyDarts(GlobalDartVariables* darts, TripleDoorUpgradeSettings* doors, const nlohmann::json& json);
  // "X2", "FireRate", ... as the type's designed name; none (logged by the caller) otherwise.
  static std::optional<PowerUpSingle::PowerUpType> TypeNamed(std::string_view name);
};

}  // namespace quiver

#pragma once
// The haptics vocabulary of the device layer: what kind of feedback to play.
#include <cstdint>
#include <string_view>

namespace clients {

enum class HapticTypes : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

std::string_view HapticTypeName(HapticTypes type);

}  // namespace clients

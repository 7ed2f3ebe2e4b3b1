#pragma once
// The cross-promotion section of the settings asset (read by the analytics and the advertising modules).
#include <nlohmann/json_fwd.hpp>

#include "sdk/core/AdType.h"

namespace brisvane {

class CrossPromoSettings {
 public:
  AdType EnabledAdTypes = AdType::None;
  bool IsAdTypeEnabled(AdType type) const { return HasAdType(EnabledAdTypes, type); }
  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane

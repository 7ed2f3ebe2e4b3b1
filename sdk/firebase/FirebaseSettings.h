#pragma once
// The Firebase analytics module's section of the settings asset (no fields yet).
#include <nlohmann/json_fwd.hpp>

namespace brisvane {

class FirebaseSettings {
 public:
  void Apply(const nlohmann::json& json) { (void)json; }
};

}  // namespace brisvane

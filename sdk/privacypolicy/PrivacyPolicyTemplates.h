#pragma once
// The privacy window's template ("PrivacyPolicyWindow"): a screen-space canvas over everything
// with a safe area holding a portrait and a landscape view. The views' sizes and the landscape
// threshold are tuned in the content asset "PrivacyPolicyWindow".
#include <nlohmann/json_fwd.hpp>

namespace engine {
class GameObject;
}

namespace brisvane {

struct PrivacyWindowViewLayout {
  float RelativeWidth = 0.9f;
  float RelativeHeight = 0.8f;
  int MaxWidth = 0;
  int MaxHeight = 0;
  void Apply(const nlohmann::json& json);
};

struct PrivacyWindowLayout {
  int LandscapeStartWidth = 481;
  int SortingOrder = 30000;
  PrivacyWindowViewLayout Portrait{0.9f, 0.8f, 0, 0};
  PrivacyWindowViewLayout Landscape{0.6f, 0.9f, 1200, 0};
  void Apply(const nlohmann::json& json);
};

class PrivacyPolicyTemplates {
 public:
  static constexpr const char* WindowTemplate = "PrivacyPolicyWindow";
  // Registers the window's template (again, when called again).
  static void Register();
  // The window as the template builds it, made directly: what start-up shows when the template
  // named in the settings is missing or broken, so the player can still accept.
  static engine::GameObject* CreateBuiltInWindow();
};

}  // namespace brisvane

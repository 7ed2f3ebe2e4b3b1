/*
 * Links the panel's builder to the registered templates by name: DebugBuilder is given an instance
 * of these names, and DebugTemplates registers its templates under the defaults.
 */
#pragma once
// The settings asset "DebugObjects": the template name of each part of the debug panel.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace brisvane {

class DebugObjects {
 public:
  static constexpr const char* AssetName = "DebugObjects";

  // Editing a default here moves the registration along with it. A name set through Apply()
  // changes that instance alone, so a template must be registered under the new name.
  std::string DebugEntry = "Debug/DebugEntry";
  std::string CoreView = "Debug/DebugCoreView";
  std::string TabPanel = "Debug/DebugTabPanel";
  std::string TabView = "Debug/TabView";
  std::string TabContent = "Debug/TabContent";
  std::string ContentSection = "Debug/ContentSection";
  std::string Info = "Debug/DebugInfo";
  std::string Button = "Debug/DebugButton";
  std::string Slider = "Debug/DebugSlider";
  std::string Toggle = "Debug/DebugToggle";
  std::string Status = "Debug/DebugStatus";
  std::string Dropdown = "Debug/DebugDropdown";
  std::string InputField = "Debug/DebugInputField";

  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane

/*
 * Overlays the panel's template names with those given in a JSON settings object.
 */
#include "sdk/debug/DebugObjects.h"

#include "engine/resources/JsonRead.h"

namespace brisvane {

void DebugObjects::Apply(const nlohmann::json& json) {
  using engine::JsonRead;
  // Each field is its own fallback, so a key absent from the JSON keeps the current name. An
  // object holding just "Button" changes Button and leaves the other twelve names alone.
  DebugEntry = JsonRead::Get(json, "DebugEntry", DebugEntry);
  CoreView = JsonRead::Get(json, "CoreView", CoreView);
  TabPanel = JsonRead::Get(json, "TabPanel", TabPanel);
  TabView = JsonRead::Get(json, "TabView", TabView);
  TabContent = JsonRead::Get(json, "TabContent", TabContent);
  ContentSection = JsonRead::Get(json, "ContentSection", ContentSection);
  Info = JsonRead::Get(json, "Info", Info);
  Button = JsonRead::Get(json, "Button", Button);
  Slider = JsonRead::Get(json, "Slider", Slider);
  Toggle = JsonRead::Get(json, "Toggle", Toggle);
  Status = JsonRead::Get(json, "Status", Status);
  Dropdown = JsonRead::Get(json, "Dropdown", Dropdown);
  InputField = JsonRead::Get(json, "InputField", InputField);
}

}  // namespace brisvane

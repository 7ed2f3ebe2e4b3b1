#pragma once
// A tab of the panel: its label, the panel that shows its button (none for the root) and its
// sub-tabs. Creating a tab with a panel adds its button to that panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace brisvane {

class DebugTabPanel;

class Tab final : public std::enable_shared_from_this<Tab> {
 public:
  static std::shared_ptr<Tab> Create(std::string label, DebugTabPanel* panel);

  std::string Label;
  engine::Ref<DebugTabPanel> Panel;
  std::vector<std::shared_ptr<Tab>> SubTabs;
};

}  // namespace brisvane

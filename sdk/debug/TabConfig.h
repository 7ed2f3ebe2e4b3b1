#pragma once
// One node of the debug panel's tab tree; a node without sub-tabs is a page.
#include <string>
#include <vector>

namespace brisvane {

struct TabConfig {
  std::string Label;
  std::vector<TabConfig> SubTabs;
};

class DebugConfig {
 public:
  // The fixed tree: "Base" with "Commands", "Configuration" and "Settings".
  static const TabConfig& Config();
};

}  // namespace brisvane

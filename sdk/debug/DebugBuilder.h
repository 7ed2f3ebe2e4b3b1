#pragma once
// Builds the panel from the templates and the tab tree: the entry object and the core view (both
// kept across scene loads), one tab row per tab with sub-tabs, one page per leaf.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "sdk/debug/DebugObjects.h"
#include "sdk/debug/TabConfig.h"

namespace brisvane {

class DebugCoreView;
class DebugTabPanel;
class Tab;
class TabContent;

class DebugBuilder {
 public:
  DebugBuilder(DebugObjects templates, TabConfig config) : templates_(std::move(templates)), config_(std::move(config)) {}

  // False (with an error line) when the entry or the core view cannot be made.
  bool Build();
  // The labels from the root to `label`, then down the first children to a page; empty when
  // the label is not in the tree.
  std::vector<std::string> Path(const std::string& label) const;
  void DestroyObjects();

  engine::Ref<engine::GameObject> Entry;
  engine::Ref<DebugCoreView> CoreView;
  std::shared_ptr<Tab> Root;
  std::map<std::string, engine::Ref<TabContent>> Content;
  std::map<int, std::vector<engine::Ref<DebugTabPanel>>> TabLevels;

 private:
  void BuildTab(const std::shared_ptr<Tab>& tab, const TabConfig& config, int depth);

  DebugObjects templates_;
  TabConfig config_;
};

}  // namespace brisvane

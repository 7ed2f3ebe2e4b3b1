#pragma once
// One row of tab buttons: the buttons of the sub-tabs of `Parent`.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace brisvane {

class Tab;
class TabView;

class DebugTabPanel final : public engine::Component {
 public:
  std::weak_ptr<Tab> Parent;
  std::string tabViewTemplate;
  std::vector<engine::Ref<TabView>> tabViews;

  // The parent tab's label (empty once it is gone).
  std::string ParentLabel() const;
  // A TabView for `tab`, named after its label; its click calls OnTabClicked.
  TabView* AddTab(const std::shared_ptr<Tab>& tab);
  // Marks the view of that label active, every other inactive.
  void MarkActive(const std::string& label);
  void OnTabClicked(Tab& tab);
};

}  // namespace brisvane

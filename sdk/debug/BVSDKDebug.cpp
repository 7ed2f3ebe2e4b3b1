/*
 * Builds a debug panel from object templates and a tree of tab configurations, and lets callers
 * add controls to its pages. Instance() creates the one panel in Slot(), and Create has
 * DebugBuilder make the tab rows and pages, opens a first page and starts two refresh routines.
 * Rows are found by depth and pages by label, which is how OpenTab decides what to show. The
 * Create... methods all go through AddControl, which makes the control under its section and may
 * list it for refreshing. If building fails, builder_ stays null and the other methods check for
 * that.
 */
#include "sdk/debug/BVSDKDebug.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IRoutineRunner.h"
#include "sdk/core/SingletonSettingsAsset.h"
#include "sdk/debug/ContentSection.h"
#include "sdk/debug/DebugBuilder.h"
#include "sdk/debug/DebugButton.h"
#include "sdk/debug/DebugCoreView.h"
#include "sdk/debug/DebugDropdown.h"
#include "sdk/debug/DebugInfo.h"
#include "sdk/debug/DebugInputField.h"
#include "sdk/debug/DebugSlider.h"
#include "sdk/debug/DebugStatus.h"
#include "sdk/debug/DebugTabPanel.h"
#include "sdk/debug/DebugToggle.h"
#include "sdk/debug/Tab.h"
#include "sdk/debug/TabContent.h"
#include "sdk/debug/TabView.h"

namespace brisvane {
namespace {

std::shared_ptr<BVSDKDebug>& Slot() {
  static std::shared_ptr<BVSDKDebug> slot;
  return slot;
}

// Holds only a weak pointer between frames, so the routine doesn't keep the panel alive and ends
// at its next wake-up after the panel is gone. The locked pointer lives for one pass of the loop,
// which keeps the panel in existence while its refresh callbacks run.
engine::Routine EveryFrame(std::weak_ptr<BVSDKDebug> weak) {
  while (true) {
    co_await engine::NextFrame{};
    auto debug = weak.lock();
    if (!debug) co_return;
    debug->RefreshEveryFrame();
  }
}

// Works like EveryFrame at a slower pace, for controls whose predicates needn't run each frame.
engine::Routine EveryInterval(std::weak_ptr<BVSDKDebug> weak) {
  while (true) {
    co_await engine::WaitForSecondsRealtime{BVSDKDebug::RefreshIntervalSeconds};
    auto debug = weak.lock();
    if (!debug) co_return;
    debug->RefreshInterval();
  }
}


}  // namespace

// --- builder ---

bool DebugBuilder::Build() {
  engine::GameObject* entry = engine::Templates::Has(templates_.DebugEntry) ? engine::Templates::Instantiate(templates_.DebugEntry) : nullptr;
  engine::GameObject* core = engine::Templates::Has(templates_.CoreView) ? engine::Templates::Instantiate(templates_.CoreView) : nullptr;
  DebugCoreView* view = core ? core->GetComponent<DebugCoreView>() : nullptr;
  // One template may be present without the other, so whichever object was made is destroyed again
  // and a failed build leaves nothing behind.
  if (!entry || !view) {
    Brisvane::Logger().LogError("Debug panel templates \"" + templates_.DebugEntry + "\" / \"" + templates_.CoreView + "\" are missing");
    if (entry) engine::Object::DestroyImmediate(entry);
    if (core) engine::Object::DestroyImmediate(core);
    return false;
  }
  // Both objects have to outlive scene changes, which is why DestroyObjects must remove them
  // explicitly.
  engine::Object::DontDestroyOnLoad(entry);
  engine::Object::DontDestroyOnLoad(core);
  Entry = engine::Ref<engine::GameObject>(entry);
  CoreView = engine::Ref<DebugCoreView>(view);
  Root = Tab::Create(config_.Label, nullptr);
  BuildTab(Root, config_, 0);
  return true;
}

// Works recursively: a tab without sub-tabs becomes a page in Content, any other becomes a row of
// tabs in TabLevels. The depth starts at 0 for the root and matches the tab's index in the result
// of Path, which OpenTab relies on. A missing template drops only this tab and what lies below it;
// Build still succeeds.
void DebugBuilder::BuildTab(const std::shared_ptr<Tab>& tab, const TabConfig& config, int depth) {
  if (config.SubTabs.empty()) {
    engine::Transform* parent = CoreView->ContentParent ? CoreView->ContentParent->transform() : CoreView->transform();
    engine::GameObject* made = engine::Templates::Instantiate(templates_.TabContent, parent);
    TabContent* content = made ? made->GetComponent<TabContent>() : nullptr;
    if (!content) {
      Brisvane::Logger().LogError("Debug page template \"" + templates_.TabContent + "\" has no TabContent");
      return;
    }
    made->SetName(tab->Label);
    // Pages and rows start hidden; OpenTab shows the ones on the chosen path.
    made->SetActive(false);
    // Pages are keyed by label alone, without their parent tabs, so page labels have to be unique
    // across the whole tree.
    Content[tab->Label] = engine::Ref<TabContent>(content);
    return;
  }
  engine::Transform* parent = CoreView->TabsParent ? CoreView->TabsParent->transform() : CoreView->transform();
  engine::GameObject* made = engine::Templates::Instantiate(templates_.TabPanel, parent);
  DebugTabPanel* panel = made ? made->GetComponent<DebugTabPanel>() : nullptr;
  if (!panel) {
    Brisvane::Logger().LogError("Debug tab row template \"" + templates_.TabPanel + "\" has no DebugTabPanel");
    return;
  }
  made->SetName(tab->Label + "Panel");
  made->SetActive(false);
  // Set before the loop below, so that Tab::Create receives a panel that already has its tab and
  // its view template.
  panel->Parent = tab;
  panel->tabViewTemplate = templates_.TabView;
  TabLevels[depth].emplace_back(panel);
  for (const auto& child : config.SubTabs) {
    auto sub = Tab::Create(child.Label, panel);
    tab->SubTabs.push_back(sub);
    BuildTab(sub, child, depth + 1);
  }
}

namespace {
// Depth-first search that uses path as a stack: a label is pushed on entry and popped when its
// subtree has no match. On success the stack is left as it is and holds the labels from the root
// to the match.
bool FindPath(const TabConfig& node, const std::string& label, std::vector<std::string>& path) {
  path.push_back(node.Label);
  if (node.Label == label) return true;
  for (const auto& child : node.SubTabs)
    if (FindPath(child, label, path)) return true;
  path.pop_back();
  return false;
}
// Searches in the same order as FindPath, so for a repeated label both stop at the same node. Path
// depends on that.
const TabConfig* FindNode(const TabConfig& node, const std::string& label) {
  if (node.Label == label) return &node;
  for (const auto& child : node.SubTabs)
    if (const TabConfig* found = FindNode(child, label)) return found;
  return nullptr;
}
}  // namespace

// Gives the labels from the root down to a page, or an empty list for an unknown label. A tab that
// has sub-tabs is extended through its first child until a page is reached: if A holds B and C,
// and B holds D and E, then Path("B") gives A, B, D and Path("C") gives A, C.
std::vector<std::string> DebugBuilder::Path(const std::string& label) const {
  std::vector<std::string> path;
  if (!FindPath(config_, label, path)) return {};
  for (const TabConfig* node = FindNode(config_, label); node && !node->SubTabs.empty(); node = &node->SubTabs.front())
    path.push_back(node->SubTabs.front().Label);
  return path;
}

// The rows and pages were instantiated beneath CoreView's objects, so only the two top objects are
// destroyed here. The checks pass over an object that is already gone or was never made.
void DebugBuilder::DestroyObjects() {
  if (Entry) engine::Object::DestroyImmediate(Entry.get());
  if (CoreView) engine::Object::DestroyImmediate(CoreView->gameObject());
}

// --- the panel ---

// Clicks on tab views open their page through the panel.
void OpenDebugTab(const std::string& label) {
  // Instance() would build a new panel, so a click arriving after Reset is dropped here instead.
  if (BVSDKDebug::HasInstance()) BVSDKDebug::Instance().OpenTab(label);
}

// Defined where DebugBuilder is a complete type, which the unique_ptr in builder_ needs in order
// to destroy it.
BVSDKDebug::BVSDKDebug() = default;

BVSDKDebug::~BVSDKDebug() {
  if (builder_) builder_->DestroyObjects();
}

bool BVSDKDebug::HasInstance() { return static_cast<bool>(Slot()); }

// Creates the panel on first use, and again on the first use after Reset. The slot is filled
// before Create runs because Create takes its weak pointer from Slot(); with the slot still empty,
// both refresh routines would end at their first wake-up.
BVSDKDebug& BVSDKDebug::Instance() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_shared<BVSDKDebug>();
    // Releases the panel while the engine shuts down. Otherwise the static slot would destroy it
    // during static destruction, when the destructor's calls into the engine come too late.
    if (engine::Engine* e = engine::Engine::Current()) e->AddShutdownHook([] { Slot().reset(); });
    slot->Create();
  }
  return *slot;
}

// Drops the slot's ownership. The destructor then removes the panel's objects, unless a refresh
// pass is holding the panel, in which case that happens when the pass ends.
void BVSDKDebug::Reset() { Slot().reset(); }

// Any early return leaves builder_ null. The panel object still exists then, but it shows nothing,
// and the calls that add controls log an error and return null.
void BVSDKDebug::Create() {
  config = DebugConfig::Config();
  if (!SingletonSettingsAsset<DebugObjects>::DoesInstanceExist()) {
    Brisvane::Logger().LogError(std::string("No debug objects in resources ") + DebugObjects::AssetName);
    return;
  }
  templates = SingletonSettingsAsset<DebugObjects>::Instance();
  builder_ = std::make_unique<DebugBuilder>(templates, config);
  if (!builder_->Build()) {
    builder_.reset();
    return;
  }
  // The handler looks the panel up again at each click instead of capturing this, so it can't
  // reach a destroyed panel or create a new one.
  if (auto* close = builder_->CoreView->closeButton.get()) close->onClick.Add(builder_->CoreView.get(), [] {
      if (HasInstance()) Instance().SetDebugActive(false);
    });
  // Needs builder_, so it comes after Build. If the configuration has no tab with this label,
  // OpenTab returns without showing a page.
  OpenTab("Modules");
  SetDebugActive(false);
  // Without a runner the panel still opens and can be refreshed through UpdateTab, but these
  // routines don't run.
  if (auto runner = Brisvane::ServiceLocator().Resolve<IRoutineRunner>()) {
    std::weak_ptr<BVSDKDebug> weak = Slot();
    runner->Run(EveryFrame(weak));
    runner->Run(EveryInterval(weak));
  }
}

engine::GameObject* BVSDKDebug::DebugObject() const {
  return builder_ && builder_->CoreView ? builder_->CoreView->gameObject() : nullptr;
}

void BVSDKDebug::SetDebugActive(bool isActive) {
  if (engine::GameObject* core = DebugObject()) core->SetActive(isActive);
}

// Resolves the label to a full path, shows the matching row at each depth of it and swaps the
// visible page. Unknown labels change nothing. The name may be a tab with sub-tabs, in which case
// the first page below it opens.
void BVSDKDebug::OpenTab(const std::string& tabName) {
  if (tabName == activeTab || !builder_) return;
  const auto path = builder_->Path(tabName);
  if (path.empty()) return;
  for (auto& [depth, panels] : builder_->TabLevels) {
    if (depth < 0 || static_cast<size_t>(depth) >= path.size()) continue;
    for (auto& panel : panels) {
      if (!panel) continue;
      // The row at a given depth belongs to the path's tab at that depth. For A, B, D, row A is
      // shown with B marked and row B with D marked; D is a page and has no row.
      const bool show = panel->ParentLabel() == path[static_cast<size_t>(depth)];
      panel->gameObject()->SetActive(show);
      if (show && static_cast<size_t>(depth) + 1 < path.size()) panel->MarkActive(path[static_cast<size_t>(depth) + 1]);
    }
  }
  // The old page is hidden before the new one is shown because they can be the same: choosing a
  // parent tab may lead back to the page already open, and the reverse order would leave it
  // hidden.
  if (auto it = builder_->Content.find(activeTab); it != builder_->Content.end() && it->second) it->second->gameObject()->SetActive(false);
  const std::string& page = path.back();
  if (auto it = builder_->Content.find(page); it != builder_->Content.end() && it->second) it->second->gameObject()->SetActive(true);
  // Stores the page reached, not the name asked for, because the next call looks the old page up
  // in Content, which holds pages only.
  activeTab = page;
}

// Refreshes a page's controls at once, whether or not they are in a refresh list. Controls without
// an activity check are left alone.
void BVSDKDebug::UpdateTab(const std::string& tabName) {
  // Without a builder the iterator is only a placeholder; the test below checks builder_ first, so
  // it is never compared or dereferenced.
  auto it = builder_ ? builder_->Content.find(tabName) : decltype(builder_->Content)::iterator{};
  if (!builder_ || it == builder_->Content.end() || !it->second) {
    Brisvane::Logger().LogError("No menu data for tab " + tabName + "! Please check DebugConfig configuration");
    return;
  }
  for (auto& [name, section] : it->second->ContentSections) {
    if (!section || !section->Container) continue;
    for (auto* control : section->Container->gameObject()->GetComponentsInChildren<DebugObjectWithStateUpdate>(true))
      if (control->ActivityCheck) control->Refresh();
  }
}

// Drops controls that no longer exist, then updates the ones that are active in the hierarchy, say
// they need it and have an activity check. Inactive controls are passed over before their
// predicates are called.
void BVSDKDebug::RefreshList(std::vector<engine::Ref<DebugObjectWithStateUpdate>>& list) {
  std::erase_if(list, [](const engine::Ref<DebugObjectWithStateUpdate>& r) { return !r; });
  // The predicates are callers' code and may add controls, which could reallocate the list during
  // the loop. Iterating over a copy avoids that, and each entry is tested again in case an earlier
  // callback destroyed it.
  auto snapshot = list;
  for (auto& control : snapshot) {
    if (!control || !control->gameObject()->activeInHierarchy()) continue;
    if (control->IsUpdateNeeded && control->IsUpdateNeeded() && control->ActivityCheck) control->UpdateActivity(control->ActivityCheck());
  }
}

// The action holds a Ref and not a bare pointer, so it does nothing once the control is gone. The
// same goes for the null passed in when a control couldn't be created.
BVSDKDebug::Action BVSDKDebug::Reevaluate(DebugObjectWithStateUpdate* control) {
  engine::Ref<DebugObjectWithStateUpdate> ref(control);
  return [ref] {
    if (ref) ref->Refresh();
  };
}

// Finds the page, finds or makes the section, instantiates the template and sets up the control,
// returning null if any of these fails. T must derive from DebugObjectWithStateUpdate to fit the
// refresh lists. init is called before this method returns and isn't kept, so the callers' lambdas
// may capture their parameters by reference.
template <class T>
T* BVSDKDebug::AddControl(const std::string& tabName, const std::string& section, const std::string& templateName, Predicate isUpdateNeeded,
                          Predicate activityCheck, const std::function<void(T&)>& init, bool isAutoUpdate, bool updateEveryFrame) {
  TabContent* content = nullptr;
  if (builder_) {
    auto it = builder_->Content.find(tabName);
    if (it != builder_->Content.end()) content = it->second.get();
  }
  if (!content) {
    Brisvane::Logger().LogError("No menu data for tab " + tabName + "! Please check DebugConfig configuration");
    return nullptr;
  }
  ContentSection* group = content->GetSection(section);
  if (!group) group = content->AddSection(section, templates.ContentSection);
  if (!group) return nullptr;
  engine::Transform* parent = group->Container ? group->Container->transform() : group->transform();
  engine::GameObject* made = engine::Templates::Instantiate(templateName, parent);
  T* control = made ? made->GetComponent<T>() : nullptr;
  if (!control) {
    // The template exists but lacks a T, so the object is removed again and doesn't stay on the
    // page.
    if (made) engine::Object::DestroyImmediate(made);
    Brisvane::Logger().LogError("Debug control template \"" + templateName + "\" is missing or of another kind");
    return nullptr;
  }
  control->InitUpdate(std::move(isUpdateNeeded), std::move(activityCheck));
  init(*control);
  // Listed last, so a refresh finds only controls that are fully set up. A control goes into one
  // list, never both.
  if (isAutoUpdate) (updateEveryFrame ? everyFrame_ : interval_).emplace_back(control);
  return control;
}

namespace {
// Auto-updated controls must also answer that they need an update, or the refresh would skip them.
BVSDKDebug::Predicate AutoNeed(bool isAutoUpdate) {
  return isAutoUpdate ? BVSDKDebug::Predicate([] { return true; }) : BVSDKDebug::Predicate();
}
}  // namespace

// With isAutoUpdate set, isActive is asked on each refresh while the button is active in the
// hierarchy. If isActive is empty, the button is listed but RefreshList passes over it.
DebugButton* BVSDKDebug::CreateButton(const std::string& tabName, const std::string& section, const std::string& label, bool isAutoUpdate,
                                      Predicate isActive, Action onClick, bool updateEveryFrame) {
  return AddControl<DebugButton>(tabName, section, templates.Button, AutoNeed(isAutoUpdate), std::move(isActive),
                                 [&](DebugButton& b) { b.Init(label, std::move(onClick)); }, isAutoUpdate, updateEveryFrame);
}

// This form is not refreshed by the routines; the caller runs the returned action when the answer
// of isActive may have changed. The other Create... methods that return an Action work the same
// way.
BVSDKDebug::Action BVSDKDebug::CreateButton(const std::string& tabName, const std::string& section, const std::string& label,
                                            Predicate isActive, Action onClick) {
  return Reevaluate(CreateButton(tabName, section, label, false, std::move(isActive), std::move(onClick)));
}

DebugSlider* BVSDKDebug::CreateSlider(const std::string& tabName, const std::string& section, const std::string& label,
                                      const SliderSetup& setup, bool isAutoUpdate, Predicate isActive, std::function<void(float)> onChange,
                                      bool updateEveryFrame) {
  return AddControl<DebugSlider>(tabName, section, templates.Slider, AutoNeed(isAutoUpdate), std::move(isActive),
                                 [&](DebugSlider& s) { s.Init(label, setup, std::move(onChange)); }, isAutoUpdate, updateEveryFrame);
}

BVSDKDebug::Action BVSDKDebug::CreateSlider(const std::string& tabName, const std::string& section, const std::string& label,
                                            const SliderSetup& setup, Predicate isActive, std::function<void(float)> onChange) {
  return Reevaluate(CreateSlider(tabName, section, label, setup, false, std::move(isActive), std::move(onChange)));
}

// The text is copied into the getter, which outlives this call. With no predicates and no listing,
// neither the routines nor UpdateTab touch this control.
DebugInfo* BVSDKDebug::CreateInfo(const std::string& tabName, const std::string& section, const std::string& label, const std::string& info) {
  return AddControl<DebugInfo>(tabName, section, templates.Info, Predicate(), Predicate(),
                               [&](DebugInfo& i) { i.Init(label, [info] { return info; }); }, false, false);
}

// Always listed, with isUpdateNeeded deciding when the text is refreshed; if that is empty, the
// routines skip it. The activity check that answers true is needed because RefreshList ignores
// controls without one.
DebugInfo* BVSDKDebug::CreateInfo(const std::string& tabName, const std::string& section, const std::string& label,
                                  std::function<std::string()> info, Predicate isUpdateNeeded, bool updateEveryFrame) {
  return AddControl<DebugInfo>(tabName, section, templates.Info, std::move(isUpdateNeeded), [] { return true; },
                               [&](DebugInfo& i) { i.Init(label, std::move(info)); }, true, updateEveryFrame);
}

// Not listed, so the text is refreshed through the returned action or UpdateTab. UpdateTab
// requires an activity check, hence the one that always answers true.
BVSDKDebug::Action BVSDKDebug::CreateInfo(const std::string& tabName, const std::string& section, const std::string& label,
                                          std::function<std::string()> info) {
  return Reevaluate(AddControl<DebugInfo>(tabName, section, templates.Info, Predicate(), [] { return true; },
                                          [&](DebugInfo& i) { i.Init(label, std::move(info)); }, false, false));
}

DebugToggle* BVSDKDebug::CreateToggle(const std::string& tabName, const std::string& section, const std::string& label, bool initialValue,
                                      bool isAutoUpdate, Predicate isActive, std::function<void(bool)> onChange, bool updateEveryFrame) {
  // The initial value is set after the activity check's first answer, so the caller's value shows.
  return AddControl<DebugToggle>(tabName, section, templates.Toggle, AutoNeed(isAutoUpdate), std::move(isActive),
                                 [&](DebugToggle& t) { t.Init(label, initialValue, std::move(onChange)); }, isAutoUpdate, updateEveryFrame);
}

BVSDKDebug::Action BVSDKDebug::CreateToggle(const std::string& tabName, const std::string& section, const std::string& label,
                                            bool initialValue, Predicate isActive, std::function<void(bool)> onChange) {
  return Reevaluate(CreateToggle(tabName, section, label, initialValue, false, std::move(isActive), std::move(onChange)));
}

// Takes no change callback, since a status is only displayed. As with buttons, automatic updates
// need a non-empty isActive.
DebugStatus* BVSDKDebug::CreateStatus(const std::string& tabName, const std::string& section, const std::string& label, bool initialValue,
                                      bool isAutoUpdate, Predicate isActive, bool updateEveryFrame) {
  return AddControl<DebugStatus>(tabName, section, templates.Status, AutoNeed(isAutoUpdate), std::move(isActive),
                                 [&](DebugStatus& s) { s.Init(label, initialValue); }, isAutoUpdate, updateEveryFrame);
}

BVSDKDebug::Action BVSDKDebug::CreateStatus(const std::string& tabName, const std::string& section, const std::string& label,
                                            bool initialValue, Predicate isActive) {
  return Reevaluate(CreateStatus(tabName, section, label, initialValue, false, std::move(isActive)));
}

// Has no predicates and isn't listed, so neither the routines nor UpdateTab disturb the user's
// selection.
DebugDropdown* BVSDKDebug::CreateDropdown(const std::string& tabName, const std::string& section, const std::string& label,
                                          const std::vector<std::string>& options, int initial, std::function<void(int)> onSelected) {
  return AddControl<DebugDropdown>(tabName, section, templates.Dropdown, Predicate(), Predicate(),
                                   [&](DebugDropdown& d) { d.Init(label, options, initial, std::move(onSelected)); }, false, false);
}

// Left out of refreshing like the dropdown, so text being typed isn't overwritten by an update.
DebugInputField* BVSDKDebug::CreateInputField(const std::string& tabName, const std::string& section, const std::string& label,
                                              const std::string& initial, std::function<void(const std::string&)> onChanged) {
  return AddControl<DebugInputField>(tabName, section, templates.InputField, Predicate(), Predicate(),
                                     [&](DebugInputField& f) { f.Init(label, initial, std::move(onChanged)); }, false, false);
}

}  // namespace brisvane

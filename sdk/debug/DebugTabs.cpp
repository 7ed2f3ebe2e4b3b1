// Tabs, their buttons, their rows and the pages with their foldable sections.
#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/Brisvane.h"
#include "sdk/debug/ContentSection.h"
#include "sdk/debug/DebugTabPanel.h"
#include "sdk/debug/Tab.h"
#include "sdk/debug/TabContent.h"
#include "sdk/debug/TabView.h"

namespace brisvane {

std::shared_ptr<Tab> Tab::Create(std::string label, DebugTabPanel* panel) {
  auto tab = std::make_shared<Tab>();
  tab->Label = std::move(label);
  tab->Panel = engine::Ref<DebugTabPanel>(panel);
  // The label must be set by now, because AddTab() names the view and writes its text from it. The
  // view refers to the tab weakly, so the caller has to keep the returned pointer for the button
  // to go on working. With a null panel the tab simply has no button.
  if (panel) panel->AddTab(tab);
  return tab;
}

void TabView::Init(const std::shared_ptr<Tab>& forTab) {
  tab = forTab;
  if (label) label->SetText(forTab->Label);
  SetActiveState(false);
  if (!button) return;
  engine::Ref<TabView> self(this);
  button->onClick.Add(this, [self] {
    // Both ends may be gone by the time of a click: the view is tested through its Ref and the tab
    // through lock(), and if either fails the click is dropped.
    if (!self) return;
    if (auto t = self->tab.lock()) self->Clicked.Invoke(*t);
  });
}

void TabView::SetActiveState(bool isActive) {
  isActive_ = isActive;
  if (background) background->SetColor(isActive ? activeColor : inactiveColor);
}

std::string DebugTabPanel::ParentLabel() const {
  auto parent = Parent.lock();
  return parent ? parent->Label : std::string();
}

TabView* DebugTabPanel::AddTab(const std::shared_ptr<Tab>& tab) {
  engine::GameObject* made = engine::Templates::Instantiate(tabViewTemplate, transform());
  // An unknown template and a template without a TabView end the same way, with an error line and
  // null. Tab::Create() ignores the result, so the tab then exists without a button.
  TabView* view = made ? made->GetComponent<TabView>() : nullptr;
  if (!view) {
    Brisvane::Logger().LogError("Debug tab view template \"" + tabViewTemplate + "\" has no TabView");
    return nullptr;
  }
  made->SetName(tab->Label);
  view->Init(tab);
  engine::Ref<DebugTabPanel> self(this);
  // Second half of the click's path: the button fires the view's Clicked, which brings the tab
  // here and on to OnTabClicked().
  view->Clicked.Add(this, [self](Tab& clicked) {
    if (self) self->OnTabClicked(clicked);
  });
  tabViews.emplace_back(view);
  return view;
}

void DebugTabPanel::MarkActive(const std::string& label) {
  for (auto& view : tabViews) {
    // Views that are gone stay in the list and are skipped; a view whose tab is gone is marked
    // inactive.
    if (!view) continue;
    auto tab = view->tab.lock();
    view->SetActiveState(tab && tab->Label == label);
  }
}

// Defined with the panel's owner (BVSDKDebug), which knows the tree.
void OpenDebugTab(const std::string& label);

void DebugTabPanel::OnTabClicked(Tab& tab) {
  const std::string label = tab.Label;  // the tab may be rebuilt while the page opens
  OpenDebugTab(label);
  MarkActive(label);
}

ContentSection* TabContent::GetSection(const std::string& label) const {
  auto it = ContentSections.find(label);
  return it != ContentSections.end() ? it->second.get() : nullptr;
}

ContentSection* TabContent::AddSection(const std::string& label, const std::string& sectionTemplate) {
  // Labels are unique within a page: asking for one again returns the first section and makes no
  // second one.
  if (ContentSection* existing = GetSection(label)) {
    Brisvane::Logger().LogWarning("Section with label " + label + " already exists");
    return existing;
  }
  // Without a ContentParent the sections hang directly on the page's own transform.
  engine::Transform* parent = ContentParent ? ContentParent->transform() : transform();
  engine::GameObject* made = engine::Templates::Instantiate(sectionTemplate, parent);
  ContentSection* section = made ? made->GetComponent<ContentSection>() : nullptr;
  if (!section) {
    Brisvane::Logger().LogError("Debug section template \"" + sectionTemplate + "\" has no ContentSection");
    return nullptr;
  }
  made->SetName(label);
  section->Init(label, false);
  // Assigned rather than inserted, so an entry whose section no longer exists, which GetSection()
  // reports as null, is replaced by the new one.
  ContentSections[label] = engine::Ref<ContentSection>(section);
  return section;
}

void ContentSection::Init(const std::string& label, bool folded) {
  Label = label;
  if (labelText) labelText->SetText(label);
  if (foldButton) {
    engine::Ref<ContentSection> self(this);
    foldButton->onClick.Add(this, [self] {
      if (self) self->SetFolded(!self->isFolded());
    });
  }
  isFolded_ = folded;
  Apply();
}

void ContentSection::SetFolded(bool folded) {
  isFolded_ = folded;
  Apply();
}

// Inactive children and children without a RectTransform add nothing, and no spacing is counted:
// two active rows of 90 and a hidden one give 180. Without a Container the height is 0.
float ContentSection::FittedHeight() const {
  if (!Container) return 0.f;
  float height = 0.f;
  engine::Transform* t = Container->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    engine::GameObject* child = t->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    if (auto* rect = child->GetComponent<engine::RectTransform>()) height += rect->rect().height;
  }
  return height;
}

// Shared by Init(), SetFolded() and OnEnable(), so a section that is enabled again measures its
// content afresh.
void ContentSection::Apply() {
  if (foldSign) foldSign->SetText(isFolded_ ? "+" : "-");
  isFitting_ = !isFolded_;
  if (Container) {
    // The height is set before the rebuild so that the layout works with the new size. A folded
    // section keeps its old height here and is shrunk in Update().
    if (isFitting_) Container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, FittedHeight());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Container.get());
  }
  // The parent's layout waits for Update(), so several changes before then cost it one rebuild.
  pendingParentRebuild_ = true;
}

void ContentSection::Update() {
  if (!pendingParentRebuild_) return;
  pendingParentRebuild_ = false;
  if (auto* parent = transform()->parent()) {
    if (auto* rect = parent->gameObject()->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
  // The folded height is written after the parent's rebuild and is the last size set in this pass.
  // A section opened again before this point fails the test and keeps the fitted height from
  // Apply().
  if (isFolded_ && Container) Container->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, FoldedHeight);
}

}  // namespace brisvane

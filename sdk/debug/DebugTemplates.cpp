/*
 * Registers one recipe for each part of the panel under the default names of DebugObjects. A
 * recipe dresses a root object with its size, its component and the child widgets, then fills the
 * component's Ref fields with them. Apart from the entry button's click, behaviour is attached
 * later: Init() methods such as those of the controls, tab views and sections look for these Refs
 * and add the listeners. Register(), called by DebugConfiguration::Configure(), therefore has to
 * run before the panel is built from these names.
 */
#include "sdk/debug/DebugTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/debug/BVSDKDebug.h"
#include "sdk/debug/ContentSection.h"
#include "sdk/debug/DebugButton.h"
#include "sdk/debug/DebugCoreView.h"
#include "sdk/debug/DebugDropdown.h"
#include "sdk/debug/DebugInfo.h"
#include "sdk/debug/DebugInputField.h"
#include "sdk/debug/DebugObjects.h"
#include "sdk/debug/DebugSettings.h"
#include "sdk/debug/DebugSlider.h"
#include "sdk/debug/DebugStatus.h"
#include "sdk/debug/DebugTabPanel.h"
#include "sdk/debug/DebugToggle.h"
#include "sdk/debug/TabContent.h"
#include "sdk/debug/TabView.h"

namespace brisvane {
namespace {

using engine::Ref;
using engine::Vector2;

// Height of one row in units, shared by tab buttons, sections and controls so that they stack
// evenly: three rows take 270.
constexpr float kRowHeight = 90.f;

// Gives the root its RectTransform. Recipes call it first, and the page's recipe later fetches
// that same component from the root.
engine::RectTransform* Rect(engine::GameObject& root, Vector2 size) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(size);
  return rect;
}

engine::Text* Label(const char* name, engine::Transform* parent, Vector2 position, Vector2 size) {
  auto* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  // The size is read from the preferences when the text is made, so a changed font size shows in
  // labels created afterwards, not in existing ones.
  text->SetFontSize(static_cast<float>(DebugSettings::FontSize()));
  // Text takes no pointer hits, so a click on a caption reaches the button beneath it.
  text->SetRaycastTarget(false);
  return text;
}

// Makes a child object carrying an Image and the given control. It returns the object rather than
// the control, because a caller may also need its transform, as the fold button does for its sign.
template <class Control>
engine::GameObject* Child(const char* name, engine::Transform* parent, Vector2 position, Vector2 size) {
  auto* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  rect->gameObject()->AddComponent<engine::Image>();
  rect->gameObject()->template AddComponent<Control>();
  return rect->gameObject();
}

}  // namespace

void DebugTemplates::Register() {
  const DebugObjects names;  // the default names; the asset normally names these same templates
  using engine::Templates;

  // The recipes capture nothing, so they do not depend on the local names object, which is gone
  // once Register() returns.
  Templates::Register(names.DebugEntry, [](engine::GameObject& root) {
    // One below the core view's 32001, so the open panel is drawn over the entry button.
    root.AddComponent<engine::Canvas>()->SetSortingOrder(32000);
    auto* rect = engine::RectTransform::Create("DebugEntryButton", root.transform());
    rect->SetSizeDelta({80.f, 80.f});
    rect->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1.f, 1.f, 1.f, 0.2f));
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->onClick.Add(button, [] {
      // HasInstance() is asked first because Instance() would build a panel; a click while there
      // is none must not create one.
      if (BVSDKDebug::HasInstance()) BVSDKDebug::Instance().SetDebugActive(true);
    });
  });

  Templates::Register(names.CoreView, [](engine::GameObject& root) {
    root.AddComponent<engine::Canvas>()->SetSortingOrder(32001);
    auto* view = root.AddComponent<DebugCoreView>();
    auto* tabs = engine::RectTransform::Create("TabsParent", root.transform());
    tabs->SetSizeDelta({1000.f, 300.f});
    view->TabsParent = Ref<engine::RectTransform>(tabs);
    auto* content = engine::RectTransform::Create("ContentParent", root.transform());
    content->SetSizeDelta({1000.f, 1400.f});
    view->ContentParent = Ref<engine::RectTransform>(content);
    auto* close = Child<engine::Button>("CloseButton", root.transform(), {450.f, 900.f}, {80.f, 80.f});
    // No click listener is added here; the button is merely made reachable through closeButton.
    view->closeButton = Ref<engine::Button>(close->GetComponent<engine::Button>());
  });

  Templates::Register(names.TabPanel, [](engine::GameObject& root) {
    Rect(root, {1000.f, kRowHeight});
    // Parent and tabViewTemplate are still empty here. Whoever makes the row has to set
    // tabViewTemplate before the first AddTab(), which instantiates from that name.
    root.AddComponent<DebugTabPanel>();
  });

  Templates::Register(names.TabView, [](engine::GameObject& root) {
    Rect(root, {200.f, kRowHeight});
    auto* view = root.AddComponent<TabView>();
    // Image and Button sit on the root, so the whole 200 by 90 area is the button. Five of them
    // add up to the 1000 units of a row, enough for the five sub-tabs of "Commands".
    view->background = Ref<engine::Image>(root.AddComponent<engine::Image>());
    view->button = Ref<engine::Button>(root.AddComponent<engine::Button>());
    view->label = Ref<engine::Text>(Label("Label", root.transform(), {0.f, 0.f}, {200.f, kRowHeight}));
  });

  Templates::Register(names.TabContent, [](engine::GameObject& root) {
    Rect(root, {1000.f, 1400.f});
    auto* content = root.AddComponent<TabContent>();
    // The page's own rectangle is the parent, so sections become direct children of the page, and
    // the parent that ContentSection::Update() rebuilds is this one.
    content->ContentParent = Ref<engine::RectTransform>(root.GetComponent<engine::RectTransform>());
  });

  Templates::Register(names.ContentSection, [](engine::GameObject& root) {
    Rect(root, {1000.f, kRowHeight});
    auto* section = root.AddComponent<ContentSection>();
    section->labelText = Ref<engine::Text>(Label("Label", root.transform(), {-100.f, 0.f}, {800.f, kRowHeight}));
    // With centred anchors and pivots the button covers 405 to 495 across a row that ends at 500,
    // and the label covers -500 to 300, so the two do not overlap.
    auto* fold = Child<engine::Button>("FoldButton", root.transform(), {450.f, 0.f}, {kRowHeight, kRowHeight});
    section->foldButton = Ref<engine::Button>(fold->GetComponent<engine::Button>());
    section->foldSign = Ref<engine::Text>(Label("Sign", fold->transform(), {0.f, 0.f}, {kRowHeight, kRowHeight}));
    auto* container = engine::RectTransform::Create("Container", root.transform());
    // Height 0 because there are no controls yet; from here on ContentSection sets the height.
    container->SetSizeDelta({1000.f, 0.f});
    section->Container = Ref<engine::RectTransform>(container);
  });

  Templates::Register(names.Info, [](engine::GameObject& root) {
    Rect(root, {1000.f, kRowHeight});
    auto* info = root.AddComponent<DebugInfo>();
    // Caption and text each get half of the row: -500 to 0 and 0 to 500 from the centre.
    info->label = Ref<engine::Text>(Label("Label", root.transform(), {-250.f, 0.f}, {500.f, kRowHeight}));
    info->infoText = Ref<engine::Text>(Label("Info", root.transform(), {250.f, 0.f}, {500.f, kRowHeight}));
  });

  Templates::Register(names.Button, [](engine::GameObject& root) {
    Rect(root, {1000.f, kRowHeight});
    root.AddComponent<engine::Image>();
    auto* button = root.AddComponent<DebugButton>();
    button->button = Ref<engine::Button>(root.AddComponent<engine::Button>());
    button->label = Ref<engine::Text>(Label("Label", root.transform(), {0.f, 0.f}, {1000.f, kRowHeight}));
  });

  Templates::Register(names.Slider, [](engine::GameObject& root) {
    Rect(root, {1000.f, kRowHeight});
    auto* slider = root.AddComponent<DebugSlider>();
    // Everything visible hangs on this child, which DebugSlider switches off while inactive. The
    // component itself stays on the root, which remains active, so a refresh can still reach it.
    auto* visuals = engine::RectTransform::Create("Visuals", root.transform());
    visuals->SetSizeDelta({1000.f, kRowHeight});
    slider->visuals = Ref<engine::GameObject>(visuals->gameObject());
    // Three columns side by side from the centre: label -500 to -200, slider -200 to 300, value
    // 300 to 500.
    slider->label = Ref<engine::Text>(Label("Label", visuals->transform(), {-350.f, 0.f}, {300.f, kRowHeight}));
    auto* control = Child<engine::Slider>("Slider", visuals->transform(), {50.f, 0.f}, {500.f, kRowHeight});
    slider->slider = Ref<engine::Slider>(control->GetComponent<engine::Slider>());
    slider->valueText = Ref<engine::Text>(Label("Value", visuals->transform(), {400.f, 0.f}, {200.f, kRowHeight}));
  });

  Templates::Register(names.Status, [](engine::GameObject& root) {
    Rect(root, {1000.f, kRowHeight});
    auto* status = root.AddComponent<DebugStatus>();
    status->label = Ref<engine::Text>(Label("Label", root.transform(), {-250.f, 0.f}, {500.f, kRowHeight}));
    // The lamp spans 120 to 180, between the label, which ends at 0, and the value text, which
    // starts at 200.
    auto* lamp = engine::RectTransform::Create("Lamp", root.transform());
    lamp->SetAnchoredPosition({150.f, 0.f});
    lamp->SetSizeDelta({60.f, 60.f});
    status->lamp = Ref<engine::Image>(lamp->gameObject()->AddComponent<engine::Image>());
    status->valueText = Ref<engine::Text>(Label("Value", root.transform(), {350.f, 0.f}, {300.f, kRowHeight}));
  });

  Templates::Register(names.Toggle, [](engine::GameObject& root) {
    Rect(root, {1000.f, kRowHeight});
    root.AddComponent<engine::Image>();
    auto* toggle = root.AddComponent<DebugToggle>();
    // The button covers the whole row, so a click on the caption or on the status half flips the
    // toggle as well.
    toggle->button = Ref<engine::Button>(root.AddComponent<engine::Button>());
    toggle->label = Ref<engine::Text>(Label("Label", root.transform(), {-250.f, 0.f}, {500.f, kRowHeight}));
    auto* statusObject = engine::RectTransform::Create("Status", root.transform());
    statusObject->SetAnchoredPosition({250.f, 0.f});
    statusObject->SetSizeDelta({500.f, kRowHeight});
    // This nested status gets no label, since the toggle has its own. DebugToggle drives it
    // through SetStatus(), which does not use the label.
    auto* status = statusObject->gameObject()->AddComponent<DebugStatus>();
    auto* lamp = engine::RectTransform::Create("Lamp", statusObject->transform());
    lamp->SetSizeDelta({60.f, 60.f});
    status->lamp = Ref<engine::Image>(lamp->gameObject()->AddComponent<engine::Image>());
    // The lamp is an Image lying over the row's button; without this it could take the clicks
    // meant for the toggle.
    status->lamp->SetRaycastTarget(false);
    status->valueText = Ref<engine::Text>(Label("Value", statusObject->transform(), {100.f, 0.f}, {300.f, kRowHeight}));
    toggle->status = Ref<DebugStatus>(status);
  });

  Templates::Register(names.Dropdown, [](engine::GameObject& root) {
    Rect(root, {1000.f, kRowHeight});
    auto* dropdown = root.AddComponent<DebugDropdown>();
    dropdown->label = Ref<engine::Text>(Label("Label", root.transform(), {-250.f, 0.f}, {500.f, kRowHeight}));
    // The control takes the right half of the row. Its options and its listener come later, from
    // DebugDropdown::Init().
    auto* control = Child<engine::Dropdown>("Dropdown", root.transform(), {250.f, 0.f}, {500.f, kRowHeight});
    dropdown->dropdown = Ref<engine::Dropdown>(control->GetComponent<engine::Dropdown>());
  });

  Templates::Register(names.InputField, [](engine::GameObject& root) {
    Rect(root, {1000.f, kRowHeight});
    auto* field = root.AddComponent<DebugInputField>();
    field->label = Ref<engine::Text>(Label("Label", root.transform(), {-250.f, 0.f}, {500.f, kRowHeight}));
    auto* control = Child<engine::InputField>("InputField", root.transform(), {250.f, 0.f}, {500.f, kRowHeight});
    // This Ref is what DebugInputField::Init() tests: were it left empty, the caption would still
    // be set, but the initial text and the listener would be skipped.
    field->inputField = Ref<engine::InputField>(control->GetComponent<engine::InputField>());
  });
}

}  // namespace brisvane

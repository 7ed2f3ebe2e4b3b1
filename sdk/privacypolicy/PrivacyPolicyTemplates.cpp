/*
 * Builds the privacy window in code, both as a registered template and directly as the built-in
 * fallback. BuildWindow loads the layout asset, puts the canvas and controller on the root, then
 * adds a full-screen cover with a portrait and a landscape view inside it. MakeView assembles one
 * view and stores references to its parts, which the window's code uses later to fill in texts and
 * attach clicks. The layout applier runs last, because it places objects that must already exist.
 */
#include "sdk/privacypolicy/PrivacyPolicyTemplates.h"

#include <nlohmann/json.hpp>

#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutApplier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"
#include "sdk/privacypolicy/PrivacyWindowView.h"

namespace brisvane {

using engine::JsonRead;
using engine::Vector2;

void PrivacyWindowViewLayout::Apply(const nlohmann::json& json) {
  // The current value serves as the fallback, so the asset may list just the sizes it wants to
  // change.
  RelativeWidth = JsonRead::Get(json, "RelativeWidth", RelativeWidth);
  RelativeHeight = JsonRead::Get(json, "RelativeHeight", RelativeHeight);
  MaxWidth = JsonRead::Get(json, "MaxWidth", MaxWidth);
  MaxHeight = JsonRead::Get(json, "MaxHeight", MaxHeight);
}

void PrivacyWindowLayout::Apply(const nlohmann::json& json) {
  LandscapeStartWidth = JsonRead::Get(json, "LandscapeStartWidth", LandscapeStartWidth);
  SortingOrder = JsonRead::Get(json, "SortingOrder", SortingOrder);
  // Each orientation has its own section and its own starting values, so a key left out of
  // Landscape keeps the landscape default and not the portrait one.
  Portrait.Apply(JsonRead::Section(json, "Portrait"));
  Landscape.Apply(JsonRead::Section(json, "Landscape"));
}

namespace {

engine::RectTransform* Stretched(const char* name, engine::Transform* parent) {
  auto* rect = engine::RectTransform::Create(name, parent);
  // Anchors at opposite corners with a zero size delta make the rectangle match its parent and
  // follow it when the parent is resized.
  rect->SetAnchorMin({0.f, 0.f});
  rect->SetAnchorMax({1.f, 1.f});
  rect->SetSizeDelta({0.f, 0.f});
  return rect;
}

engine::Text* Label(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, float fontSize) {
  auto* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  auto* text = rect->gameObject()->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAlignment::Center);
  // Labels lie on top of buttons. If they took raycasts, they could catch the touch meant for the
  // button below.
  text->SetRaycastTarget(false);
  return text;
}

// Returns the button and hands its label back through the label pointer, which must not be null.
// The label is a child of the same size, so its text is centred on the button.
engine::Button* MakeButton(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, engine::Text** label,
                           const char* labelName, engine::Color color) {
  auto* rect = engine::RectTransform::Create(name, parent);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  // The image gives the button its background and an area to touch.
  rect->gameObject()->AddComponent<engine::Image>()->SetColor(color);
  auto* button = rect->gameObject()->AddComponent<engine::Button>();
  *label = Label(labelName, rect->transform(), {0.f, 0.f}, size, 34.f);
  return button;
}

// Creates one orientation's view with its popup card and links the parts to the view's fields.
// Positions are relative to the card, and the returned view is inactive.
PrivacyWindowView* MakeView(const char* name, engine::Transform* parent, const PrivacyWindowViewLayout& layout, bool landscape) {
  auto* viewRect = Stretched(name, parent);
  auto* view = viewRect->gameObject()->AddComponent<PrivacyWindowView>();
  view->relativeWidth = layout.RelativeWidth;
  view->relativeHeight = layout.RelativeHeight;
  view->maxWidth = layout.MaxWidth;
  view->maxHeight = layout.MaxHeight;

  auto* popup = engine::RectTransform::Create("Popup", viewRect->transform());
  popup->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color::white());
  view->popup = engine::Ref<engine::RectTransform>(popup);
  // Upper and lower parts are both placed from this value. Portrait, 600: icon at 600, header at
  // 430, links at -400, Accept at -540. Landscape, 250: icon at 250, header at 80, links at -50,
  // Accept at -190. These are starting positions which the layout applier may replace.
  const float top = landscape ? 250.f : 600.f;

  auto* iconRect = engine::RectTransform::Create("Icon", popup->transform());
  iconRect->SetAnchoredPosition({0.f, top});
  iconRect->SetSizeDelta({200.f, 200.f});
  auto* icon = iconRect->gameObject()->AddComponent<engine::Image>();
  // Keeps an icon that is not square from being stretched to the 200 by 200 box.
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  view->icon = engine::Ref<engine::Image>(icon);

  view->header = engine::Ref<engine::Text>(Label("Header", popup->transform(), {0.f, top - 170.f}, {800.f, 90.f}, 60.f));
  view->description = engine::Ref<engine::Text>(Label("Description", popup->transform(), {0.f, 0.f}, {800.f, 600.f}, 32.f));

  // Reused for three buttons: each MakeButton call overwrites it, so the label has to be stored in
  // the view before the next call.
  engine::Text* text = nullptr;
  // The clear colour leaves just the link's text visible.
  view->privacyLinkButton = engine::Ref<engine::Button>(MakeButton("PrivacyPolicyLinkButton", popup->transform(), {-200.f, -top + 200.f},
                                                                   {360.f, 80.f}, &text, "PrivacyPolicyLinkText", engine::Color::clear()));
  view->privacyLinkText = engine::Ref<engine::Text>(text);
  view->termsLinkButton = engine::Ref<engine::Button>(MakeButton("TermsOfUseLinkButton", popup->transform(), {200.f, -top + 200.f},
                                                                 {360.f, 80.f}, &text, "TermsOfUseLinkText", engine::Color::clear()));
  view->termsLinkText = engine::Ref<engine::Text>(text);
  // The name comes from the controller's constant, so code that looks the button up by that
  // constant still finds it.
  view->acceptButton = engine::Ref<engine::Button>(MakeButton(PrivacyPolicyController::AcceptButtonName, popup->transform(),
                                                              {0.f, -top + 60.f}, {500.f, 120.f}, &text, "AcceptButtonText",
                                                              engine::Color(0.2f, 0.6f, 1.f, 1.f)));
  view->acceptButtonText = engine::Ref<engine::Text>(text);
  // Hidden until the window chooses it, so no click reaches a view that is not wired yet.
  viewRect->gameObject()->SetActive(false);
  return view;
}

}  // namespace

namespace {

// Shared by the template and the built-in window, so the two have the same structure. The root
// must not yet carry a canvas or a controller, as both are added here.
void BuildWindow(engine::GameObject& root) {
  // Loaded on each build, so one window's layout is not carried over to the next.
  const auto layout = engine::Resources::LoadSettings<PrivacyWindowLayout>(PrivacyPolicyTemplates::WindowTemplate);
  // The canvas sizes its RectTransform to the screen; without one the window sat at the screen's
  // corner, its Accept button off the screen.
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  auto* canvas = root.AddComponent<engine::Canvas>();
  // With the default of 30000 the window draws above canvases of lower order.
  canvas->SetSortingOrder(layout.SortingOrder);
  auto* controller = root.AddComponent<PrivacyPolicyController>();
  controller->canvas = engine::Ref<engine::Canvas>(canvas);
  // The width threshold is passed on to the controller. Both views are built here whatever the
  // screen's shape.
  controller->landscapeStartWidth = layout.LandscapeStartWidth;

  auto* safeArea = Stretched("SafeArea", root.transform());
  // A dimmed cover that takes every touch while the window is up.
  safeArea->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.f, 0.f, 0.f, 0.6f));
  controller->safeArea = engine::Ref<engine::RectTransform>(safeArea);
  // Both views are children of the safe area, so they share its bounds and are drawn over its
  // dimmed cover.
  controller->portraitView = engine::Ref<PrivacyWindowView>(MakeView("PortraitView", safeArea->transform(), layout.Portrait, false));
  controller->landscapeView = engine::Ref<PrivacyWindowView>(MakeView("LandscapeView", safeArea->transform(), layout.Landscape, true));
  // Where each text and button sits on the card: content/ui/privacy.json.
  engine::LayoutApplier::Apply(root);
}

}  // namespace

// Stores the builder and not a finished window, so registering creates no objects.
void PrivacyPolicyTemplates::Register() { engine::Templates::Register(WindowTemplate, &BuildWindow); }

engine::GameObject* PrivacyPolicyTemplates::CreateBuiltInWindow() {
  // Built as an instantiated template is: every component's Awake after the whole window exists.
  engine::World& world = engine::World::Current();
  // Must open before the root is created and close after BuildWindow. The controller's references
  // are filled in after it is added, so an Awake run at that moment would find them empty.
  world.BeginConstruction();
  engine::GameObject* root = engine::GameObject::Create(WindowTemplate);
  BuildWindow(*root);
  world.EndConstruction();
  // The caller takes charge of the window: nothing here keeps a pointer to it or destroys it.
  return root;
}

}  // namespace brisvane

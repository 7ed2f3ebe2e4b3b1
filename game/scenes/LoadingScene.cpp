/*
 * Builds the loading scene: long-lived services first, then the hidden no-connection panel, then
 * the canvas with logo, bar and percentage. Each of the two canvases is laid out after its
 * children exist, and the component that drives it is added last and given references to the parts
 * it changes.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutApplier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/loading/LoadingMaster.h"
#include "game/ads/NoInternetBarrier.h"
#include "game/hud/InAppReviewManager.h"
#include "sdk/core/BrisvaneBootstrap.h"

namespace quiver {

namespace {
// Adds the RectTransform at once, so the image or text a caller puts on the object already has a
// rectangle.
engine::GameObject* UiObject(const char* name, engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->AddComponent<engine::RectTransform>();
  return object;
}
}  // namespace

// The scene argument is unused; objects are made through GameObject::Create.
void BuildLoadingScene(engine::Scene&) {
  using engine::GameObject;

  GameObject::Create("BrisvaneBootstrap")->AddComponent<brisvane::BrisvaneBootstrap>();
  GameObject::Create("AdManager")->AddComponent<AdManager>();
  GameObject::Create("InAppReviewManager")->AddComponent<InAppReviewManager>();

  // The barrier's panel sits under it, so both are kept across scene loads together; it draws
  // above every other canvas and starts hidden.
  GameObject* barrierObject = GameObject::Create("NoInternetBarrier");
  GameObject* panel = GameObject::Create("NoConnectionPanel", barrierObject->transform());
  panel->AddComponent<engine::RectTransform>();
  auto* panelCanvas = panel->AddComponent<engine::Canvas>();
  panelCanvas->SetSortingOrder(1000);
  panelCanvas->SetReferenceResolution(engine::CanvasScaler::kReferenceResolution);
  // Black at 0.8 opacity, so the screen beneath stays faintly visible.
  panel->AddComponent<engine::Image>()->SetColor(engine::Color(0.f, 0.f, 0.f, 0.8f));
  UiObject("NoConnectionText", panel->transform())->AddComponent<engine::Text>()->SetText("No Internet Connection");
  // Applied here because the panel is not under the loading canvas, whose own layout pass does not
  // reach it.
  engine::LayoutApplier::Apply(*panel);
  panel->SetActive(false);
  barrierObject->AddComponent<NoInternetBarrier>()->noConnectionPanel = engine::Ref<GameObject>(panel);

  // The logo, and the bar with its percentage above its right end.
  GameObject* canvas = GameObject::Create("LoadingCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->SetReferenceResolution(engine::CanvasScaler::kReferenceResolution);
  UiObject("Background", canvas->transform())->AddComponent<engine::Image>();
  UiObject("Logo", canvas->transform())->AddComponent<engine::Text>()->SetText("QUIVER");
  GameObject* track = UiObject("LoadBar", canvas->transform());
  track->AddComponent<engine::Image>();
  auto* fill = UiObject("LoadFill", track->transform())->AddComponent<engine::Image>();
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  // Empty at the start; a horizontal fill of 0.25 would show a quarter of the bar's width.
  fill->SetFillAmount(0.f);
  // After the bar, so it draws over the fill.
  auto* text = UiObject("LoadText", canvas->transform())->AddComponent<engine::Text>();
  // Runs after the last child is made; anything added to the canvas later would miss it.
  engine::LayoutApplier::Apply(*canvas);

  // Added after the bar and text, which it receives as references.
  auto* loading = canvas->AddComponent<LoadingMaster>();
  loading->loadFill = engine::Ref<engine::Image>(fill);
  loading->textMeshProUGUI = engine::Ref<engine::Text>(text);
}

}  // namespace quiver

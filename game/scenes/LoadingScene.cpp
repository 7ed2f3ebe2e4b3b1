#include "game/scenes/LoadingScene.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/loading/LoadingMaster.h"
#include "game/ads/NoInternetBarrier.h"
#include "game/hud/InAppReviewManager.h"
#include "sdk/core/BrisvaneBootstrap.h"

namespace quiver {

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
  panel->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
  panel->AddComponent<engine::Image>()->SetColor(engine::Color(0.f, 0.f, 0.f, 0.8f));
  GameObject* panelText = GameObject::Create("NoConnectionText", panel->transform());
  panelText->AddComponent<engine::RectTransform>();
  panelText->AddComponent<engine::Text>()->SetText("No Internet Connection");
  panel->SetActive(false);
  barrierObject->AddComponent<NoInternetBarrier>()->noConnectionPanel = engine::Ref<GameObject>(panel);

  GameObject* canvas = GameObject::Create("LoadingCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  GameObject* bar = GameObject::Create("LoadFill", canvas->transform());
  bar->AddComponent<engine::RectTransform>();
  auto* fill = bar->AddComponent<engine::Image>();
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.f);
  GameObject* label = GameObject::Create("LoadText", canvas->transform());
  label->AddComponent<engine::RectTransform>();
  auto* text = label->AddComponent<engine::Text>();
  text->SetAlignment(engine::TextAlignment::Center);

  auto* loading = canvas->AddComponent<LoadingMaster>();
  loading->loadFill = engine::Ref<engine::Image>(fill);
  loading->textMeshProUGUI = engine::Ref<engine::Text>(text);
}

}  // namespace quiver

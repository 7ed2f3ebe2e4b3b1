#include "game/scenes/DebugRecipe.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/debug/CheatPanel.h"
#include "game/debug/Cursor.h"
#include "game/debug/DebugFPSSensitivity.h"
#include "game/debug/SomeOfferTest.h"
#include "game/hud/BrisvanePrivacyBridge.h"
#include "game/hud/UIManager.h"

using namespace engine;

namespace quiver {
namespace {

GameObject* UiObject(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>();
  return go;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& label) {
  GameObject* go = UiObject(name, parent);
  go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  UiObject("Text", go->transform())->AddComponent<Text>()->SetText(label);
  return button;
}

template <class T>
void OnClick(Button* button, T* target, void (T::*operation)()) {
  Ref<T> ref(target);
  button->onClick.Add(target, [ref, operation] {
    if (T* t = ref.get()) (t->*operation)();
  });
}

void PlacePrivacyButtons(Transform* merge) {
  GameObject* settings = UiObject("PrivacySettings", merge);
  settings->SetActive(false);
  auto* bridge = settings->AddComponent<BrisvanePrivacyBridge>();
  OnClick(MakeButton("PrivacyPolicyButton", settings->transform(), "Privacy Policy"), bridge,
          &BrisvanePrivacyBridge::ShowPrivacyPolicy);
  OnClick(MakeButton("TermsOfUseButton", settings->transform(), "Terms of Use"), bridge,
          &BrisvanePrivacyBridge::ShowTermsOfUse);
  Button* consent = MakeButton("ConsentUpdateButton", settings->transform(), "Consent");
  OnClick(consent, bridge, &BrisvanePrivacyBridge::ShowConcentUpdateForm);
  bridge->consentButton = Ref<GameObject>(consent->gameObject());
  settings->SetActive(true);
}

#if QUIVER_DEVELOPER
void PlaceDeveloperTools(Transform* canvas) {
  GameObject* panel = UiObject("CheatPanel", canvas);
  auto* cheats = panel->AddComponent<CheatPanel>();
  struct Entry {
    const char* name;
    const char* label;
    void (CheatPanel::*operation)();
  };
  const Entry entries[] = {
      {"CheatCloseButton", "Close", &CheatPanel::Close},
      {"CheatResetButton", "Reset", &CheatPanel::ResetPreferences},
      {"CheatMoneyButton", "+1000", &CheatPanel::GiveMoney},
      {"CheatSkipItButton", "+5 skip", &CheatPanel::GiveSkipIt},
      {"CheatPassLevelButton", "Level +1", &CheatPanel::PassLevel},
      {"CheatLevelDownButton", "Level -1", &CheatPanel::LevelDown},
      {"CheatDebugPanelButton", "Debug", &CheatPanel::ToggleDebugPanel},
      {"CheatMergeFastButton", "Fast", &CheatPanel::PassArrowMergeFast},
      {"CheatMergeNormalButton", "Normal", &CheatPanel::PassArrowMergeNormal},
  };
  for (const Entry& e : entries) OnClick(MakeButton(e.name, panel->transform(), e.label), cheats, e.operation);
  GameObject* debug = UiObject("DebugPanel", panel->transform());
  cheats->debugPanel = Ref<GameObject>(debug);
  GameObject* sliderObject = UiObject("CrosshairSpeedSlider", debug->transform());
  auto* slider = sliderObject->AddComponent<Slider>();
  slider->SetMinValue(1.f);
  slider->SetMaxValue(40.f);
  auto* sensitivity = debug->AddComponent<DebugFPSSensitivity>();
  sensitivity->slider = Ref<Slider>(slider);
  sensitivity->currentText = Ref<Text>(UiObject("CrosshairSpeedText", debug->transform())->AddComponent<Text>());
  debug->SetActive(false);
  panel->SetActive(false);

  UiObject("DebugCursor", canvas)->AddComponent<Cursor>();
  GameObject::Create("SomeOfferTest")->AddComponent<SomeOfferTest>();
}
#endif

}  // namespace

void PlaceSettingsAndDebugTools() {
  UIManager* ui = UIManager::I();
  GameObject* merge = ui ? ui->beforeGameUI.get() : nullptr;
  if (!merge) {
    Log::Warning("settings: no merge panel; the privacy buttons are not placed");
    return;
  }
  PlacePrivacyButtons(merge->transform());
#if QUIVER_DEVELOPER
  PlaceDeveloperTools(merge->transform()->parent());
#endif
}

}  // namespace quiver

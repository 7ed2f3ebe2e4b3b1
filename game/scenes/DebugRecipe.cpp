/*
 * Builds the settings card and, in developer builds, the cheat panel that is opened from it. The
 * merge panel held by UIManager is the anchor: the gear sits on it, and its parent holds the
 * overlay panels, so both must exist before this runs. Click handlers keep references and test
 * them before use, because a target may be destroyed before its button is pressed.
 */
#include "game/scenes/DebugRecipe.h"

#include <string>

#include "core/settings/PreferenceSettingType.h"
#include "core/settings/SettingPanelController.h"
#include "core/settings/SettingsPreferenceToggle.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/debug/CheatPanel.h"
#include "game/debug/Cursor.h"
#include "game/debug/DebugFPSSensitivity.h"
#include "game/debug/SomeOfferTest.h"
#include "game/hud/BrisvanePrivacyBridge.h"
#include "game/hud/DropDownSettings.h"
#include "game/hud/UIManager.h"
#include "game/scenes/PanelParts.h"

using namespace engine;
using namespace quiver::panel_parts;

namespace quiver {
namespace {

// Binds a method without arguments to a button. The handler holds the target as a Ref and looks it
// up at each click, so a click after the target is gone does nothing.
template <class T>
void OnClick(Button* button, T* target, void (T::*operation)()) {
  Ref<T> ref(target);
  button->onClick.Add(target, [ref, operation] {
    if (T* t = ref.get()) (t->*operation)();
  });
}

// One settings row: a button that flips a stored switch, its label and the cross shown while off.
void PlaceToggle(Transform* parent, const char* name, const char* key, PreferenceSettingType type, const char* on,
                 const char* off) {
  // The label and the hidden cross both start out as "on"; the toggle is given both texts, the
  // label and the cross so that it can show the stored state instead.
  Button* button = MakeButton(name, parent, on, kSecondary);
  auto* toggle = button->gameObject()->AddComponent<SettingsPreferenceToggle>();
  toggle->preferenceKey = key;
  toggle->settingType = type;
  toggle->textEnabled = on;
  toggle->textDisabled = off;
  // The search has to include inactive objects, because the settings panel is already switched off
  // while its rows are built.
  toggle->settingsText = Ref<Text>(button->GetComponentInChildren<Text>(true));
  Image* cross = Picture("Cross", button->transform(), kClose, "cross");
  cross->gameObject()->SetActive(false);
  toggle->cross = Ref<Image>(cross);
}

// The privacy links of the settings screen and the consent form (hidden when there is none).
void PlacePrivacyButtons(Transform* parent) {
  // One bridge serves all three buttons. It also receives the consent button's object, which it
  // needs in order to hide it.
  auto* bridge = parent->gameObject()->AddComponent<BrisvanePrivacyBridge>();
  OnClick(MakeButton("PrivacyPolicyButton", parent, "Privacy Policy"), bridge, &BrisvanePrivacyBridge::ShowPrivacyPolicy);
  OnClick(MakeButton("TermsOfUseButton", parent, "Terms of Use"), bridge, &BrisvanePrivacyBridge::ShowTermsOfUse);
  Button* consent = MakeButton("ConsentUpdateButton", parent, "Consent");
  OnClick(consent, bridge, &BrisvanePrivacyBridge::ShowConcentUpdateForm);
  bridge->consentButton = Ref<GameObject>(consent->gameObject());
}

// The settings card, opened by the merge screen's gear: the sound and vibration toggles slide
// down first, the privacy links under them.
GameObject* PlaceSettings(Transform* hud, Transform* merge) {
  GameObject* panel = UiObject("SettingsPanel", hud);
  // Hidden before its contents are added, so nothing on the card shows until the gear opens it.
  panel->SetActive(false);
  OnLayer(*panel, kPanelLayer);
  Dim(panel->transform());
  GameObject* card = UiObject("Card", panel->transform());
  card->AddComponent<Image>()->SetColor(kCard);
  Label("Title", card->transform(), "SETTINGS");
  GameObject* dropDownObject = UiObject("DropDown", card->transform());
  auto* dropDown = dropDownObject->AddComponent<DropDownSettings>();
  GameObject* up = UiObject("Up", dropDownObject->transform());
  GameObject* down = UiObject("Down", dropDownObject->transform());
  dropDown->up = Ref<CanvasGroup>(up->AddComponent<CanvasGroup>());
  dropDown->down = Ref<CanvasGroup>(down->AddComponent<CanvasGroup>());
  // Both halves start fully transparent, so neither shows before DropDownSettings brings it in.
  dropDown->up->SetAlpha(0.f);
  dropDown->down->SetAlpha(0.f);
  // "SoundOn" and "isHapticEnabled" are the keys the two switches are stored under; renaming one
  // would lose the choice a player has already saved.
  PlaceToggle(up->transform(), "SoundToggle", "SoundOn", PreferenceSettingType::SOUND, "Sound: ON", "Sound: OFF");
  PlaceToggle(up->transform(), "VibrationToggle", "isHapticEnabled", PreferenceSettingType::VIBRATION,
              "Vibration: ON", "Vibration: OFF");
  PlacePrivacyButtons(down->transform());

  Button* gear = MakeButton("SettingsButton", merge, "", kSecondary);
  Glyph("GearIcon", gear->transform(), "\u2699", Color(1.f, 1.f, 1.f, 1.f));
  // The controller lives on the gear and not on the panel, so it is not switched off together with
  // the panel it opens.
  auto* controller = gear->gameObject()->AddComponent<SettingPanelController>();
  controller->settingPanel = Ref<GameObject>(panel);
  Ref<SettingPanelController> opener(controller);
  Ref<DropDownSettings> slides(dropDown);
  // The panel is opened before the slide starts, so the drop-down is no longer under a hidden
  // parent by then. Change is skipped while the drop-down is open, so a repeated press does not
  // run it again.
  gear->onClick.Add(controller, [opener, slides] {
    if (!opener) return;
    opener->OpenSettings();
    if (slides && !slides->open) slides->Change();
  });
  Button* close = MakeButton("SettingsCloseButton", card->transform(), "X", kClose);
  // Closing runs in the reverse order: the drop-down first, while its panel is still shown. If its
  // open flag stayed set, the next press on the gear would skip the slide.
  close->onClick.Add(controller, [opener, slides] {
    if (slides) slides->Close();
    if (opener) opener->CloseSettings();
  });
  return card;
}

#if QUIVER_DEVELOPER
// The cheat panel, opened from the settings card; the crosshair-speed slider is its debug page.
void PlaceDeveloperTools(Transform* hud, GameObject* settingsCard) {
  GameObject* panel = UiObject("CheatPanel", hud);
  OnLayer(*panel, kPopupLayer);
  Dim(panel->transform());
  GameObject* card = UiObject("Card", panel->transform());
  card->AddComponent<Image>()->SetColor(kCard);
  Label("Title", card->transform(), "DEVELOPER");
  auto* cheats = panel->AddComponent<CheatPanel>();
  // One row of the table below: object name, caption and the CheatPanel method that a click runs.
  // A new cheat needs one more row and a method that takes no arguments and returns nothing.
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
  for (const Entry& e : entries) OnClick(MakeButton(e.name, card->transform(), e.label), cheats, e.operation);
  GameObject* debug = UiObject("DebugPanel", card->transform());
  cheats->debugPanel = Ref<GameObject>(debug);
  GameObject* sliderObject = UiObject("CrosshairSpeedSlider", debug->transform());
  sliderObject->AddComponent<Image>()->SetColor(kSecondary);
  auto* slider = sliderObject->AddComponent<Slider>();
  // The range of 1 to 40 includes PlayerShooter's default crosshairMoveSpeed of 10 and leaves out
  // 0, at which the crosshair would not follow the finger.
  slider->SetMinValue(1.f);
  slider->SetMaxValue(40.f);
  auto* sensitivity = debug->AddComponent<DebugFPSSensitivity>();
  sensitivity->slider = Ref<Slider>(slider);
  sensitivity->currentText = Ref<Text>(Label("CrosshairSpeedText", debug->transform(), ""));
  debug->SetActive(false);
  panel->SetActive(false);

  Ref<GameObject> cheatPanel(panel);
  // The button sits on the settings card, so it can be pressed only while the settings are open.
  MakeButton("DeveloperButton", settingsCard->transform(), "Developer")->onClick.Add(cheats, [cheatPanel] {
    if (cheatPanel) cheatPanel->SetActive(true);
  });

  UiObject("DebugCursor", hud)->AddComponent<Cursor>();
  GameObject::Create("SomeOfferTest")->AddComponent<SomeOfferTest>();
}
#endif

}  // namespace

// Run it once for each scene, since every call that finds the merge panel builds another gear and
// another settings panel.
void PlaceSettingsAndDebugTools() {
  UIManager* ui = UIManager::I();
  // A missing UIManager and an empty merge panel reference both give null, so the one check below
  // covers them.
  GameObject* merge = ui ? ui->beforeGameUI.get() : nullptr;
  if (!merge) {
    Log::Warning("settings: no merge panel; the settings screen is not placed");
    return;
  }
  // The overlays become siblings of the merge panel, so hiding that panel does not hide them.
  Transform* hud = merge->transform()->parent();
  // Only developer builds use the returned card; the cast to void keeps the other builds from
  // warning about an unused variable.
  GameObject* settingsCard = PlaceSettings(hud, merge->transform());
#if QUIVER_DEVELOPER
  PlaceDeveloperTools(hud, settingsCard);
#else
  (void)settingsCard;
#endif
}

}  // namespace quiver

/*
 * Keeps a button's label and cross, and the system it switches, in step with one stored
 * preference. Click writes the opposite value and then runs ReadState, as the first activation
 * does, so display and effect both come from the store.
 */
#include "core/settings/SettingsPreferenceToggle.h"

#include "core/feedback/HapticManager.h"
#include "core/sound/SoundModule.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace quiver {

void SettingsPreferenceToggle::OnEnable() {
  // Later activations stop here, so the click listener is added once.
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  ReadState();
  if (Button* button = GetComponent<Button>())
    button->onClick.Add(this, [this] { Click(); });
  else
    Log::Warning("SettingsPreferenceToggle on '" + name() + "' has no Button to listen to");
}

void SettingsPreferenceToggle::ReadState() {
  isOpen = PlayerPrefs::GetInt(preferenceKey, 1) != 0;
  if (cross) cross->gameObject()->SetActive(!isOpen);
  if (settingsText) settingsText->SetText(isOpen ? textEnabled : textDisabled);
  switch (settingType) {
    case PreferenceSettingType::SOUND:
      // The module reads the store itself, so Click must write the new value before ReadState
      // runs; the haptic manager is handed the state instead.
      if (SoundModule* module = SoundModule::Instance.get()) module->CheckPreferenceChange();
      break;
    case PreferenceSettingType::VIBRATION:
      if (HapticManager* haptics = HapticManager::I())
        haptics->SetHaptic(isOpen);
      else
        Log::Warning("SettingsPreferenceToggle: no HapticManager to switch");
      break;
  }
}

void SettingsPreferenceToggle::Click() {
  PlayerPrefs::SetInt(preferenceKey, isOpen ? 0 : 1);
  PlayerPrefs::Save();
  ReadState();
  if (settingType == PreferenceSettingType::SOUND)
    if (SoundModule* module = SoundModule::Instance.get()) module->PlayClip(SoundModule::SoundPlayableType::Click1, 1.f);
}

}  // namespace quiver

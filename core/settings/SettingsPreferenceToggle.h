#pragma once
// A button of the settings panel that flips one stored switch (1 on, the default; 0 off). The sound
// toggle's key is "SoundOn", which the gameplay clip player reads; the vibration toggle hands its
// state to HapticManager, which keeps it under "isHapticEnabled".
#include <string>

#include "core/settings/PreferenceSettingType.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quiver {

class SettingsPreferenceToggle : public engine::Behaviour {
 public:
  std::string preferenceKey;
  engine::Ref<engine::Image> cross;  // shown while the setting is off
  bool isOpen = false;               // the setting is on
  std::string textEnabled, textDisabled;
  engine::Ref<engine::Text> settingsText;
  PreferenceSettingType settingType = PreferenceSettingType::SOUND;

  // Stores the opposite state, saves at once and shows it; the sound toggle then clicks (heard only
  // when sound has just been switched on).
  void Click();

 protected:
  void OnEnable() override;

 private:
  void ReadState();
  bool firstActivationDone_ = false;
};

}  // namespace quiver

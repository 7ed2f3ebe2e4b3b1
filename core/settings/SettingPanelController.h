#pragma once
// Shows and hides the settings panel; both are bound to buttons.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class SettingPanelController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> settingPanel;

  void OpenSettings() {
    if (settingPanel) settingPanel->SetActive(true);
  }
  void CloseSettings() {
    if (settingPanel) settingPanel->SetActive(false);
  }
};

}  // namespace quiver

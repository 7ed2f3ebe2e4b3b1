#pragma once
// The rate-us fallback of the offer manager.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

struct ReviewPanelPopupData {
  std::string name;
  int minLevel = 0;
  int levelInterval = 6;
  bool singleUseOffer = false;
  engine::Ref<engine::GameObject> panelPopup;  // the rate-us panel
};

}  // namespace quiver

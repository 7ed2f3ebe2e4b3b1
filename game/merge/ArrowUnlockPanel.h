#pragma once
// The panel that opens when an arrow tier is made for the first time, with its rewarded bonus
// (an arrow and one gift, or two gifts on every third tier).
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quiver {

class ArrowUnlockPanel : public engine::Behaviour {
 public:
  static constexpr const char* kSuffix = " 箭矢";
  std::vector<engine::Ref<engine::Image>> arrowTierIcons;  // one per tier from tier 1
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> tierText;
  engine::Ref<engine::GameObject> rewardPanelDouble;
  engine::Ref<engine::GameObject> rewardPanelTriple;
  engine::Ref<engine::Image> dublePanelArrowImage;
  engine::Ref<engine::Image> triplePanelArrowImage;
  std::string level0Icon;  // the picture of tier 0
  float localXScale0 = 1.f;
  bool initialized = false;
  engine::Event<> onClosed;

  // "木制" for tier 1 ... "魔法" for tier 9; empty for another tier.
  static std::string TierName(int tierType);
  void ArrowUnlocked(int tierType);
  void OnClose();

 protected:
  void Start() override;
};

}  // namespace quiver

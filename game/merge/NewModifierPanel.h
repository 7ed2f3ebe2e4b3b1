#pragma once
// The panel that announces a newly unlocked column buff.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/merge/ColumnModifierType.h"

namespace quiver {

class NewModifierPanel : public engine::Behaviour {
 public:
  static constexpr const char* kSuffix = " 增益";
  // X2, X3, Fire, Frost, RankUp, Lightning.
  std::vector<engine::Ref<engine::GameObject>> modifierIcons;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> modifierText;
  // The panel opens: the HUD's in-level panels close (wired by the scene).
  engine::Event<> onOpening;
  // The panel was closed (the won level then goes on).
  engine::Event<> onClosed;

  // The player-facing name of a buff ("火焰" for Fire); empty for a type without a picture.
  static std::string NameOf(ColumnModifierType type);
  void ModifierTaken(ColumnModifierType modifierType);
  void OnClose();

 protected:
  void Start() override;
};

}  // namespace quiver

/*
 * Announces one buff: ModifierTaken shows the panel with the matching icon and name, and OnClose
 * hides it and tells GameStates to go on. The onOpening and onClosed events let other code react
 * around these two calls.
 */
#include "game/merge/NewModifierPanel.h"

#include "game/common/GameStates.h"
#include "game/merge/LuckModifierHead.h"

using namespace engine;

namespace quiver {

std::string NewModifierPanel::NameOf(ColumnModifierType type) {
  switch (type) {
    case ColumnModifierType::X2: return "X2";
    case ColumnModifierType::X3: return "X3";
    case ColumnModifierType::Fire: return "火焰";
    case ColumnModifierType::Frost: return "寒冰";
    case ColumnModifierType::RankUp: return "升阶";
    case ColumnModifierType::Lightning: return "闪电";
    default: return "";
  }
}

void NewModifierPanel::Start() {
  if (closeButton) closeButton->onClick.Add(this, [this] { OnClose(); });
}

void NewModifierPanel::ModifierTaken(ColumnModifierType modifierType) {
  // Listeners run before this panel is activated.
  onOpening.Invoke();
  gameObject()->SetActive(true);
  for (const auto& icon : modifierIcons)
    if (icon) icon->SetActive(false);
  // An index outside the icon list leaves all icons hidden; the text is still set.
  const int32_t index = LuckModifierHead::PictureIndex(modifierType);
  if (index >= 0 && static_cast<size_t>(index) < modifierIcons.size() && modifierIcons[static_cast<size_t>(index)])
    modifierIcons[static_cast<size_t>(index)]->SetActive(true);
  if (modifierText) modifierText->SetText(NameOf(modifierType) + kSuffix);
}

void NewModifierPanel::OnClose() {
  gameObject()->SetActive(false);
  // Listeners hear of the closing before the game state moves on.
  onClosed.Invoke();
  if (GameStates* states = GameStates::I()) states->PostTreasureWinToBack();
}

}  // namespace quiver

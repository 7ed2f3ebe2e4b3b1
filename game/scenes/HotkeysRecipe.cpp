#include "game/scenes/HotkeysRecipe.h"

#include "core/ui/HotkeyManager.h"
#include "engine/scene/GameObject.h"
#include "game/economy/CurrencyManager.h"
#include "game/enemies/EnemyClassic.h"
#include "game/merge/GridMerge.h"

namespace quiver {

void PlaceDeveloperHotkeys() {
#if QUIVER_DEVELOPER
  // Each action finds its target when the key is pressed: the scene's objects come and go.
  HotkeyManager::SetActions({
      [] {
        if (GridMerge* board = GridMerge::I()) board->isPassingArrowMerge = !board->isPassingArrowMerge;
      },
      [] {
        if (EnemyClassic* boss = EnemyClassic::bossInstance.get()) boss->BossPushbackDrive();
      },
      [](float amount, bool inLevel) {
        if (CurrencyManager* coins = CurrencyManager::I()) coins->GainCurrency(inLevel, static_cast<int>(amount));
      },
  });
  engine::GameObject::Create("HotkeyManager")->AddComponent<HotkeyManager>();
#endif
}

}  // namespace quiver

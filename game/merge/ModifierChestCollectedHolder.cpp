/*
 * Chooses the prop for an opened chest and spawns it as a child of this object. The next locked
 * buff from UnlockModifierManager decides the template; with no buff left, the bow level-up is
 * shown if UnlockBaseBowManager still allows one. Nothing is unlocked here.
 */
#include "game/merge/ModifierChestCollectedHolder.h"

#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/merge/UnlockBaseBowManager.h"
#include "game/merge/UnlockModifierManager.h"

using namespace engine;

namespace quiver {

bool ModifierChestCollectedHolder::CreateCollectible() {
  UnlockModifierManager* unlocks = UnlockModifierManager::Instance.get();
  const ColumnModifierType next = unlocks ? unlocks->GetNextModifier() : ColumnModifierType::None;
  const std::string* prop = nullptr;
  switch (next) {
    case ColumnModifierType::X2: prop = &x2Buff; break;
    case ColumnModifierType::X3: prop = &x3Buff; break;
    case ColumnModifierType::Fire: prop = &flameBuff; break;
    case ColumnModifierType::Frost: prop = &frostBuff; break;
    case ColumnModifierType::RankUp: prop = &rankUpBuff; break;
    case ColumnModifierType::Lightning: prop = &lightningBuff; break;
    // Reached both when all buffs are unlocked and when there is no unlock manager.
    case ColumnModifierType::None: {
      UnlockBaseBowManager* bows = UnlockBaseBowManager::Instance.get();
      if (!bows || !bows->CheckConditions()) return false;
      prop = &gunLevelUp;
      break;
    }
    default: return false;
  }
  GameObject* made = Templates::Has(*prop) ? Templates::Instantiate(*prop, transform()->position(), transform()->rotation())
                                           : nullptr;
  if (made) {
    made->transform()->SetParent(transform(), true);
    // Scaled after parenting, so the factor applies to the local scale under this parent: 1
    // becomes 0.02.
    made->transform()->SetLocalScale(made->transform()->localScale() * 0.02f);
  }
  // True means a reward was chosen, even if its template is not registered and no prop was made.
  return true;
}

}  // namespace quiver

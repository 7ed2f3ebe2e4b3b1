/*
 * Keeps the list of unlocked buffs and decides which comes next. Awake loads the list and hands
 * the last unlocked buff to the column controller for its first use. UnlockNextModifier finds the
 * next type, CheckNewModifier appends and stores it, and TakeModifier stores it as recent and
 * opens the panel after a short delay. The order of the list matters, because GetNextModifier
 * continues from its last entry.
 */
#include "game/merge/UnlockModifierManager.h"

#include <algorithm>

#include "core/base/UtilityRoutines.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/common/GameStates.h"
#include "engine/ui/UIInput.h"
#include "game/merge/ColumnModifierController.h"
#include "game/merge/NewModifierPanel.h"

using namespace engine;

namespace quiver {

std::vector<ColumnModifierType> UnlockModifierManager::ParseFromString(std::string_view text) {
  std::vector<ColumnModifierType> list;
  size_t start = 0;
  // The test allows start to equal the size, which happens after a trailing comma; the part is
  // then empty and is dropped.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (!part.empty()) {
      if (auto type = ParseColumnModifierType(part); type && *type != ColumnModifierType::None)
        list.push_back(*type);
      else
        Log::Warning("UnlockModifierManager: stored buff '" + std::string(part) + "' is no buff; skipped");
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return list;
}

std::string UnlockModifierManager::ConvertToString(const std::vector<ColumnModifierType>& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += ",";
    text += ColumnModifierTypeName(list[i]);
  }
  return text;
}

void UnlockModifierManager::Awake() {
  Instance = Ref<UnlockModifierManager>(this);
  // The override takes its list as it is and returns before any stored value is read, so a stored
  // recent buff stays for a later run.
  if (overrideUnlockedModifiers) {
    unlockedColumnModifiers = overridenUnlockedModifiers;
    return;
  }
  unlockedColumnModifiers = ParseFromString(PlayerPrefs::GetString(kUnlockedKey, ""));
  const std::string recent = PlayerPrefs::GetString(kRecentKey, "");
  if (recent.empty()) return;
  if (auto type = ParseColumnModifierType(recent); type && *type != ColumnModifierType::None) {
    recentColumnModifier = *type;
    recentUnlockedBoost = true;
    // The wired controller goes first, the global one is the fallback.
    ColumnModifierController* buffs = modifierController ? modifierController.get() : ColumnModifierController::I();
    if (buffs) buffs->SetFirstModifierUse(*type);
  } else {
    Log::Warning("UnlockModifierManager: stored recent buff '" + recent + "' is no buff; ignored");
  }
  // Emptied after reading, so the first use is granted in one load only, and an unreadable name is
  // not reported again.
  PlayerPrefs::SetString(kRecentKey, "");
}

bool UnlockModifierManager::IsUnlocked(ColumnModifierType type) const {
  return std::find(unlockedColumnModifiers.begin(), unlockedColumnModifiers.end(), type) != unlockedColumnModifiers.end();
}

bool UnlockModifierManager::HasUnlockedAllModifiers() const {
  return std::all_of(unlockableModifiersWithOrder.begin(), unlockableModifiersWithOrder.end(),
                     [this](ColumnModifierType type) { return IsUnlocked(type); });
}

// Searches the order as a ring, starting just after the type unlocked last. It returns None when
// the order is empty or wholly unlocked.
ColumnModifierType UnlockModifierManager::GetNextModifier() const {
  const auto& order = unlockableModifiersWithOrder;
  if (order.empty() || HasUnlockedAllModifiers()) return ColumnModifierType::None;
  size_t from = 0;
  if (!unlockedColumnModifiers.empty()) {
    auto last = std::find(order.begin(), order.end(), unlockedColumnModifiers.back());
    // A last type that is not in the order leaves the search starting at 0.
    if (last != order.end()) from = static_cast<size_t>(last - order.begin()) + 1;
  }
  // The type after the last unlocked one; a type skipped before (stored data from another order)
  // comes after the end of the order.
  for (size_t k = 0; k < order.size(); ++k) {
    // With the order X2, X3, Fire, Frost and the list X2, Fire, the search starts at 3 and gives
    // Frost. Once Frost is unlocked it starts at 4, wraps to X2, which is taken, and gives X3.
    const ColumnModifierType type = order[(from + k) % order.size()];
    if (!IsUnlocked(type)) return type;
  }
  return ColumnModifierType::None;
}

// Returns false, with nothing changed, when no buff is left.
bool UnlockModifierManager::UnlockNextModifier() {
  const ColumnModifierType next = GetNextModifier();
  if (next == ColumnModifierType::None) return false;
  // The game state is set to wait before the panel is scheduled; closing that panel is what sends
  // it on.
  if (GameStates* states = GameStates::I()) states->WaitForChest();
  CheckNewModifier(next);
  return true;
}

void UnlockModifierManager::CheckNewModifier(ColumnModifierType type) {
  // Keeps duplicates out of the list and stops a known buff from being announced twice.
  if (type == ColumnModifierType::None || IsUnlocked(type)) return;
  unlockedColumnModifiers.push_back(type);
  PlayerPrefs::SetString(kUnlockedKey, ConvertToString(unlockedColumnModifiers));
  TakeModifier(type);
}

void UnlockModifierManager::TakeModifier(ColumnModifierType type) {
  // Stored with the list: a reload during the panel's lead-in must not lose the first use.
  PlayerPrefs::SetString(kRecentKey, ColumnModifierTypeName(type));
  // Input stays off until open runs, so nothing can be pressed during the 0.2 second lead-in.
  UIInput::SetEnabled(false);
  Ref<UnlockModifierManager> self(this);
  auto open = [self, type] {
    // Input is restored before self is tested; otherwise it would stay off if this component went
    // away during the delay.
    UIInput::SetEnabled(true);
    if (self && self->newModifierPanel) self->newModifierPanel->ModifierTaken(type);
  };
  // Without a host for the delay the panel opens at once, which also turns input back on.
  if (UtilityRoutines* host = UtilityRoutines::I())
    host->DelayedCall(0.2f, open);
  else
    open();
}

}  // namespace quiver

#pragma once
// The column buffs unlocked over the game, one at a time in a fixed order by level-end chests. The
// list is stored as the types' names joined by ","; the type unlocked last is used first, on
// every column, in the next level.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/merge/ColumnModifierType.h"

namespace quiver {

class ColumnModifierController;
class GridMerge;
class NewModifierPanel;

class UnlockModifierManager : public engine::Behaviour {
 public:
  static constexpr const char* kUnlockedKey = "unlocked_column_modifiers";
  static constexpr const char* kRecentKey = "recently_unlocked_column_modifier";
  inline static engine::Ref<UnlockModifierManager> Instance;

  std::vector<ColumnModifierType> unlockableModifiersWithOrder;
  std::vector<ColumnModifierType> unlockedColumnModifiers;
  ColumnModifierType recentColumnModifier = ColumnModifierType::None;
  bool recentUnlockedBoost = false;
  bool overrideUnlockedModifiers = false;
  std::vector<ColumnModifierType> overridenUnlockedModifiers;
  engine::Ref<NewModifierPanel> newModifierPanel;
  engine::Ref<ColumnModifierController> modifierController;
  engine::Ref<GridMerge> gridMerge;

  bool UnlockNextModifier();
  ColumnModifierType GetNextModifier() const;
  bool HasUnlockedAnyModifier() const { return !unlockedColumnModifiers.empty(); }
  bool HasUnlockedAllModifiers() const;
  void CheckNewModifier(ColumnModifierType type);
  void TakeModifier(ColumnModifierType type);
  // Names joined by ","; empty parts are dropped and a name that is no buff is skipped with a log line.
  static std::vector<ColumnModifierType> ParseFromString(std::string_view text);
  static std::string ConvertToString(const std::vector<ColumnModifierType>& list);

 protected:
  void Awake() override;

 private:
  bool IsUnlocked(ColumnModifierType type) const;
};

}  // namespace quiver

#pragma once
// The buffs a column gate can carry for one play sequence. Names are stored (the unlocked list), so
// they stay as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quiver {

enum class ColumnModifierType : int32_t {
  None = 0,
  X2 = 1,
  X3 = 2,
  RankDown = 3,
  Fire = 4,
  Frost = 5,
  Grow = 6,
  RankUp = 7,
  Lightning = 8,
};

// "X2", "Fire", ... ; "None" for None.
std::string ColumnModifierTypeName(ColumnModifierType type);
// The type of an exact name; nothing for any other text.
std::optional<ColumnModifierType> ParseColumnModifierType(std::string_view name);
// X2 1 and X3 2 extra pieces; 0 for every other type.
int32_t ExtraPiecesOf(ColumnModifierType type);

}  // namespace quiver

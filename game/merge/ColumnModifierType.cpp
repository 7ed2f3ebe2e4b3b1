/*
 * Turns buff types into names and back through one table, and gives the number of clones a type
 * adds.
 */
#include "game/merge/ColumnModifierType.h"

#include <array>
#include <utility>

namespace quiver {

namespace {
constexpr std::array<std::pair<ColumnModifierType, std::string_view>, 9> kNames{{
    {ColumnModifierType::None, "None"},
    {ColumnModifierType::X2, "X2"},
    {ColumnModifierType::X3, "X3"},
    {ColumnModifierType::RankDown, "RankDown"},
    {ColumnModifierType::Fire, "Fire"},
    {ColumnModifierType::Frost, "Frost"},
    {ColumnModifierType::Grow, "Grow"},
    {ColumnModifierType::RankUp, "RankUp"},
    {ColumnModifierType::Lightning, "Lightning"},
}};
}  // namespace

// A value outside the table comes back as its number, so 12 gives "12", which
// ParseColumnModifierType doesn't accept.
std::string ColumnModifierTypeName(ColumnModifierType type) {
  for (const auto& [t, name] : kNames)
    if (t == type) return std::string(name);
  return std::to_string(static_cast<int32_t>(type));
}

// The match is exact, case included: "Fire" is found and "fire" is not.
std::optional<ColumnModifierType> ParseColumnModifierType(std::string_view name) {
  for (const auto& [t, n] : kNames)
    if (n == name) return t;
  return std::nullopt;
}

// Must agree with the number of MakeClone calls in ApplyEffect, or the collector's places won't
// fit the pieces.
int32_t ExtraPiecesOf(ColumnModifierType type) {
  if (type == ColumnModifierType::X2) return 1;
  if (type == ColumnModifierType::X3) return 2;
  return 0;
}

}  // namespace quiver

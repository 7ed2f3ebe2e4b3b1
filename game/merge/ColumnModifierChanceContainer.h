#pragma once
// One buff type that a roll may choose, with the colours its column gives its cells.
#include <cstdint>

#include "engine/math/Color.h"
#include "game/merge/ColumnModifierType.h"

namespace quiver {

struct ColumnModifierChanceContainer {
  ColumnModifierType modifierType = ColumnModifierType::None;
  int32_t chance = 1;  // carried; the choice is uniform
  engine::Color deactiveColor{1.f, 1.f, 1.f, 1.f};
  engine::Color activeColor{1.f, 1.f, 1.f, 1.f};
};

}  // namespace quiver

#pragma once
// Flag sets; no member is 0 or 1. A filter tests for a shared bit, so All accepts every member
// and 0 accepts nothing.
#include <cstdint>

namespace quiver {

enum class InteractionObjectTypes : int32_t { Breakable = 2, Exploder = 4, Player = 8, All = 14 };

}  // namespace quiver

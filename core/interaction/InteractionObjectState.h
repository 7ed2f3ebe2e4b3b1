/*
 * State bits for filter masks: All is 2 | 4 = 6.
 */
#pragma once
#include <cstdint>

namespace quiver {

enum class InteractionObjectState : int32_t { Idle = 2, Deactivated = 4, All = 6 };

}  // namespace quiver

/*
 * Keys for look target holders; Win is 3 here, not 4.
 */
#pragma once
#include <cstdint>

namespace quiver {

enum class CameraLookTargetType : int32_t { InGame = 0, BeforeGame = 1, InGame2 = 2, Win = 3 };

}  // namespace quiver

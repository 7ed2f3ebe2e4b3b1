/*
 * Keys under which the camera rig files its base target holders.
 */
#pragma once
#include <cstdint>

namespace quiver {

enum class CameraBaseTargetType : int32_t { InGame = 0, BeforeGame = 1, InGame2 = 2, EndGameRagdoll = 3, Win = 4 };

}  // namespace quiver

/*
 * Names the kinds of shake by which presets are looked up.
 */
#pragma once
#include <cstdint>

namespace quiver {

enum class CameraShakeType : int32_t { Normal = 0, Light = 1, Hard = 2, Nuke = 3, Firecrackers = 4 };

}  // namespace quiver

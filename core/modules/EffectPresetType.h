/*
 * Keys that select an effect preset, stored as 32-bit integers.
 */
#pragma once
#include <cstdint>

namespace quiver {

enum class EffectPresetType : int32_t { Test = 0 };

}  // namespace quiver

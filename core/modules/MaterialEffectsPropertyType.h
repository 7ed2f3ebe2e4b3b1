/*
 * Tells a material property write which kind of value to use.
 */
#pragma once
#include <cstdint>

namespace quiver {

enum class MaterialEffectsPropertyType : int32_t { Color = 0, Float = 1, Vector4 = 2 };

}  // namespace quiver

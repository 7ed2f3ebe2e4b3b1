#pragma once
// The element flags of one bullet; combine and test them with FlagsHelper.
#include <cstdint>

namespace quiver {

enum class BulletTags : int32_t { None = 0, Ice = 1, Fire = 2, Electric = 4, Toxic = 8, All = 15 };

}  // namespace quiver

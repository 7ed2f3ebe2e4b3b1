#pragma once
// Which switch a settings toggle drives.
#include <cstdint>

namespace quiver {

enum class PreferenceSettingType : int32_t { SOUND = 0, VIBRATION = 1 };

}  // namespace quiver

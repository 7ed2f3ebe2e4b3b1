/*
 * Gives platforms fixed, non-contiguous numbers and a conversion to their names.
 */
#pragma once
#include <string_view>

namespace engine {

enum class RuntimePlatform { OSXPlayer = 1, WindowsPlayer = 2, IPhonePlayer = 8, Android = 11, LinuxPlayer = 13 };

std::string_view ToString(RuntimePlatform platform);

}  // namespace engine

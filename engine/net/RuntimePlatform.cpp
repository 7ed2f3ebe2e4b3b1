/*
 * Maps each platform enumerator to its name as a string literal; a value outside the enumerators
 * falls past the switch and also yields "LinuxPlayer".
 */
#include "engine/net/RuntimePlatform.h"

namespace engine {

std::string_view ToString(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
  }
  return "LinuxPlayer";
}

}  // namespace engine

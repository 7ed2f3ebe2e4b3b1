#pragma once
// The running application as gameplay and the SDK read it. The frame-rate target lives in Time.
#include <string>
#include <string_view>

#include "engine/net/NetworkReachability.h"
#include "engine/net/RuntimePlatform.h"

namespace engine {

class Application {
 public:
  // The platform this build runs on (LinuxPlayer for the headless build); settable per engine
  // so platform-dependent code can be exercised.
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool isMobilePlatform();
  static constexpr bool isEditor() { return false; }

  // The application's version text; "0.1" until the app sets it from its settings.
  static std::string version();
  static void SetVersion(std::string version);
  // The engine's own version text.
  static std::string_view engineVersion() { return "Quiver 0.1"; }

  static NetworkReachability internetReachability();
  // See UrlOpener: http and https only; false when refused.
  static bool OpenURL(std::string_view url);
};

}  // namespace engine

#pragma once
// Opens web addresses in the system browser. Only absolute http and https addresses of printable
// ASCII are opened: the scheme is read strictly (letters, then "://", then a host), and spaces,
// control characters and other bytes refuse the address, so nothing that reaches the opener can be
// read as a second argument, an option or another scheme (file:, javascript:, intent:).
//
// Every accepted address is recorded (Opened()). A real browser is started only when the
// environment has QUIVER_OPEN_URLS=1: `xdg-open <url>` through posix_spawnp with an argument
// vector, never through a shell. Per engine; thread-safe.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  // Records and (with the switch) opens `url`; false, with a warning, when it is refused.
  static bool Open(std::string_view url);
  static bool IsOpenable(std::string_view url);

  static std::vector<std::string> Opened();
  static void ClearOpened();
  // The environment switch, read at each Open.
  static bool launchesBrowser();
};

}  // namespace engine

#pragma once
// Whether the device can reach the internet, as the platform reports it. Headless there is no
// network probe: the value is what tests and the autoplay set, reachable over the local network
// by default. Per engine (a fresh engine starts reachable); readable from any thread.
#include "engine/net/NetworkReachability.h"

namespace engine {

class Reachability {
 public:
  static NetworkReachability internetReachability();
  static void Set(NetworkReachability reachability);
  // Any kind of reachable network counts as online.
  static bool isOnline() { return internetReachability() != NetworkReachability::NotReachable; }
};

}  // namespace engine

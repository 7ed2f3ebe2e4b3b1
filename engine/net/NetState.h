#pragma once
// The network-facing state of one engine behind Reachability, UrlOpener and Application. Made on
// first use for Engine::Current() and dropped at its shutdown; thread-safe.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/NetworkReachability.h"
#include "engine/net/RuntimePlatform.h"

namespace engine {

struct NetState {
  // Null without an engine and once it shuts down.
  static std::shared_ptr<NetState> Current();

  std::mutex mutex;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> opened;
  RuntimePlatform platform;
  std::string version = "0.1";

  NetState();
};

}  // namespace engine

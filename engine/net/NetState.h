#pragma once
// The network-facing state of one engine behind Reachability, UrlOpener and Application, held by a
// service of that engine; thread-safe (workers keep the shared pointer).
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/NetworkReachability.h"
#include "engine/net/RuntimePlatform.h"

namespace engine {

struct NetState {
  // Null without an engine and once it has gone at shutdown. Main thread.
  static std::shared_ptr<NetState> Current();

  // The engine's hold on its state.
  struct EngineSlot {
    std::shared_ptr<NetState> state = std::make_shared<NetState>();
  };

  std::mutex mutex;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::vector<std::string> opened;
  RuntimePlatform platform;
  std::string version = "0.1";

  NetState();
};

}  // namespace engine

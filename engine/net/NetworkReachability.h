#pragma once
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// The enumerator's name ("NotReachable", ...), as analytics reports it.
std::string_view ToString(NetworkReachability reachability);

}  // namespace engine

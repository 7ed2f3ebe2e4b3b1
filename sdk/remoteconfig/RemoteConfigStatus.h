#pragma once
#include <cstdint>

namespace brisvane {

// Where the values of the remote configuration come from. Remotes: fetched and activated within
// the last moments; Cached: values of an earlier fetch.
enum class RemoteConfigStatus : int32_t { NotInitialized = 0, Defaults = 1, Remotes = 2, Cached = 3 };

inline const char* ToString(RemoteConfigStatus status) {
  switch (status) {
    case RemoteConfigStatus::NotInitialized: return "NotInitialized";
    case RemoteConfigStatus::Defaults: return "Defaults";
    case RemoteConfigStatus::Remotes: return "Remotes";
    case RemoteConfigStatus::Cached: return "Cached";
  }
  return "Unknown";
}

}  // namespace brisvane

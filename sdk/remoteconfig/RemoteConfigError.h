/*
 * Describes a remote-configuration failure as a kind plus a free text, with a printable name for
 * the kind.
 */
#pragma once
#include <string>

namespace brisvane {

struct RemoteConfigError {
  enum class Type { FetchFailed = 0, FetchPending = 1, ActivationFailed = 2, Cancelled = 3, Timeout = 4, Other = 5 };
  Type ErrorType = Type::Other;
  std::string Log;
};

inline const char* ToString(RemoteConfigError::Type type) {
  switch (type) {
    case RemoteConfigError::Type::FetchFailed: return "FetchFailed";
    case RemoteConfigError::Type::FetchPending: return "FetchPending";
    case RemoteConfigError::Type::ActivationFailed: return "ActivationFailed";
    case RemoteConfigError::Type::Cancelled: return "Cancelled";
    case RemoteConfigError::Type::Timeout: return "Timeout";
    case RemoteConfigError::Type::Other: return "Other";
  }
  // Reached only by a value with no enumerator, such as a cast from 6.
  return "Unknown";
}

}  // namespace brisvane

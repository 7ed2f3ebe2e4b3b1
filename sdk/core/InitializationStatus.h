/*
 * Outcome codes of an initialisation and their texts; a value cast from an integer outside 0..3
 * matches no case and gives "Unknown".
 */
#pragma once

namespace brisvane {

enum class InitializationStatus { None = 0, Success = 1, Failed = 2, Warning = 3 };

inline const char* ToString(InitializationStatus status) {
  switch (status) {
    case InitializationStatus::None: return "None";
    case InitializationStatus::Success: return "Success";
    case InitializationStatus::Failed: return "Failed";
    case InitializationStatus::Warning: return "Warning";
  }
  return "Unknown";
}

}  // namespace brisvane

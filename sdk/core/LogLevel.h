#pragma once
#include <optional>
#include <string_view>

namespace brisvane {

// A message is written when its level is at least the logger's level; None writes nothing.
enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 255 };

const char* ToString(LogLevel level);
// "Info", "Warning", "Error", "None" in any letter case; nothing for anything else.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

}  // namespace brisvane

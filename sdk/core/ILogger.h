#pragma once
// The SDK's logger. Lines read "Brisvane:" + I/W/E + ": " + message and go to the engine log at
// the matching severity. Modules put a bracketed label of their own first ("[RemoteConfig] ").
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/LogLevel.h"
#include "sdk/core/Variant.h"

namespace brisvane {

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual LogLevel logLevel() const = 0;
  virtual void SetLogLevel(LogLevel level) = 0;
  // Nothing when `level` is below the logger's level. A colour wraps the line in
  // "<color=...>...</color>".
  virtual void Log(LogLevel level, std::string_view message, std::optional<std::string_view> color = std::nullopt) = 0;
  virtual void LogInfo(std::string_view message, std::optional<std::string_view> color = std::nullopt) = 0;
  virtual void LogWarning(std::string_view message, std::optional<std::string_view> color = std::nullopt) = 0;
  virtual void LogError(std::string_view message, std::optional<std::string_view> color = std::nullopt) = 0;
  // Only at level Info: "service: event" and, when there is any, ": " and the parameters as JSON.
  virtual void LogEvent(std::string_view serviceName, std::string_view eventName, std::string_view parametersJson) = 0;
  virtual void LogEvent(std::string_view serviceName, std::string_view eventName, const VariantMap* parameters) = 0;
};

}  // namespace brisvane

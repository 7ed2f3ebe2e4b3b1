/*
 * Filters messages by level, gives each a prefix and an optional colour tag, and passes the line
 * to the engine's log. Both LogEvent forms end in Log: the map form turns its parameters into JSON
 * text and calls the text form, which builds one Info line.
 */
#include "sdk/core/Logger.h"

#include <string>

#include "engine/log/Log.h"
#include "sdk/core/JsonUtility.h"

namespace brisvane {
namespace {
bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }
}  // namespace

void Logger::Log(LogLevel level, std::string_view message, std::optional<std::string_view> color) {
  // The numbers are compared, so a logger at Warning (1) drops Info (0) and lets Error (2)
  // through.
  if (static_cast<int>(level) < static_cast<int>(level_)) return;
  const char* label = level == LogLevel::Info ? "I" : level == LogLevel::Warning ? "W" : "E";
  std::string line = std::string("Brisvane:") + label + ": " + std::string(message);
  if (color) line = "<color=" + std::string(*color) + ">" + line + "</color>";
  switch (level) {
    case LogLevel::Info: engine::Log::Info(line); break;
    case LogLevel::Warning: engine::Log::Warning(line); break;
    case LogLevel::Error: engine::Log::Error(line); break;
    case LogLevel::None: break;
    default: engine::Log::Error("Unsupported LogLevel, " + line); break;
  }
}

void Logger::LogEvent(std::string_view serviceName, std::string_view eventName, std::string_view parametersJson) {
  // Events are Info lines, so at a higher level this returns before building text that Log would
  // drop.
  if (level_ != LogLevel::Info) return;
  std::string line = std::string(serviceName) + ": " + std::string(eventName);
  if (!IsBlank(parametersJson)) line += ": " + std::string(parametersJson);
  Log(LogLevel::Info, line);
}

void Logger::LogEvent(std::string_view serviceName, std::string_view eventName, const VariantMap* parameters) {
  const std::string json = parameters && !parameters->empty() ? JsonUtility::Serialize(*parameters) : std::string();
  LogEvent(serviceName, eventName, json);
}

}  // namespace brisvane

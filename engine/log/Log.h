#pragma once
// The one logging entry of the process. Every subsystem (and the SDK's own logger) writes through
// it. Thread-safe: outside SDK stand-ins log from their worker threads.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogSeverity { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

const char* ToString(LogSeverity severity);

class Log {
 public:
  using Sink = std::function<void(LogSeverity, std::string_view)>;

  static void Write(LogSeverity severity, std::string_view message);
  static void Debug(std::string_view message) { Write(LogSeverity::Debug, message); }
  static void Info(std::string_view message) { Write(LogSeverity::Info, message); }
  static void Warning(std::string_view message) { Write(LogSeverity::Warning, message); }
  static void Error(std::string_view message) { Write(LogSeverity::Error, message); }

  // Lines below this severity are dropped. Default: Info.
  static void SetMinimum(LogSeverity severity);
  static LogSeverity Minimum();

  // Replaces where lines go (default: standard error, "[warning] text"). An empty sink restores it.
  static void SetSink(Sink sink);
};

}  // namespace engine

/*
 * Holds one level and sends the three shorthand calls through Log, so the level test and the line
 * format live in one place. SetLogLevel takes effect from the next call on, since the level is
 * read each time.
 */
#pragma once
#include "sdk/core/ILogger.h"

namespace brisvane {

class Logger final : public ILogger {
 public:
  explicit Logger(LogLevel level) : level_(level) {}

  LogLevel logLevel() const override { return level_; }
  void SetLogLevel(LogLevel level) override { level_ = level; }
  void Log(LogLevel level, std::string_view message, std::optional<std::string_view> color = std::nullopt) override;
  void LogInfo(std::string_view message, std::optional<std::string_view> color = std::nullopt) override {
    Log(LogLevel::Info, message, color);
  }
  void LogWarning(std::string_view message, std::optional<std::string_view> color = std::nullopt) override {
    Log(LogLevel::Warning, message, color);
  }
  void LogError(std::string_view message, std::optional<std::string_view> color = std::nullopt) override {
    Log(LogLevel::Error, message, color);
  }
  void LogEvent(std::string_view serviceName, std::string_view eventName, std::string_view parametersJson) override;
  void LogEvent(std::string_view serviceName, std::string_view eventName, const VariantMap* parameters) override;

 private:
  // The lowest level still written; at None (255), Info, Warning and Error all fall below it.
  LogLevel level_;
};

}  // namespace brisvane

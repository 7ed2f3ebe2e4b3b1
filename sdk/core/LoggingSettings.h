#pragma once
// The logging section of the SDK settings, with the stored override of the level.
#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "sdk/core/LogLevel.h"

namespace brisvane {

class LoggingSettings {
 public:
  static constexpr const char* OverrideKey = "BrisvaneSDK.Logging.LogLevel";

  LogLevel editorLogLevel = LogLevel::Info;
  LogLevel debugBuildLogLevel = LogLevel::Info;
  LogLevel releaseBuildLogLevel = LogLevel::Warning;
  bool isIosDebugConsoleLogsEnabled = true;

  // The level of the running build: the debug-build level in developer builds, else the
  // release-build level.
  LogLevel EnvironmentLogLevel() const;
  // The stored name parsed without regard to case; nothing when missing or not a level.
  std::optional<LogLevel> OverridenLogLevel() const;
  // A value other than the environment level is stored by name; nothing or the environment
  // level deletes the key.
  void SetOverridenLogLevel(std::optional<LogLevel> level) const;
  LogLevel CurrentLogLevel() const;
  // The outside SDKs' own debug logging: on only at Info.
  bool IsExternalSdkInfoLogEnabled() const { return static_cast<int>(CurrentLogLevel()) < 1; }

  void Apply(const nlohmann::json& json);
};

}  // namespace brisvane

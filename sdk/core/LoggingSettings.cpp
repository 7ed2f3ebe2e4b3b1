/*
 * Works out which log level applies: one stored in the player preferences wins over the one
 * configured for the build. ToString and ParseLogLevel turn levels into names and back, for the
 * stored override as well as for the JSON settings. Apply fills the configured levels, and
 * CurrentLogLevel combines both sources afresh on each call.
 */
#include "sdk/core/LoggingSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/JsonRead.h"

namespace brisvane {

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::None: return "None";
  }
  return "Unknown";
}

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
  std::string lower(name);
  // Going through unsigned char keeps bytes above 127 from reaching tolower as negative numbers,
  // which is undefined.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (lower == "info") return LogLevel::Info;
  if (lower == "warning") return LogLevel::Warning;
  if (lower == "error") return LogLevel::Error;
  if (lower == "none") return LogLevel::None;
  return std::nullopt;
}

LogLevel LoggingSettings::EnvironmentLogLevel() const {
#ifdef QUIVER_DEVELOPER
  return debugBuildLogLevel;
#else
  return releaseBuildLogLevel;
#endif
}

std::optional<LogLevel> LoggingSettings::OverridenLogLevel() const {
  if (!engine::PlayerPrefs::HasKey(OverrideKey)) return std::nullopt;
  return ParseLogLevel(engine::PlayerPrefs::GetString(OverrideKey, ""));
}

void LoggingSettings::SetOverridenLogLevel(std::optional<LogLevel> level) const {
  // Without a key the level keeps following the build's setting, even if Apply changes that later;
  // a stored copy would pin it.
  if (!level || *level == EnvironmentLogLevel()) {
    engine::PlayerPrefs::DeleteKey(OverrideKey);
    return;
  }
  engine::PlayerPrefs::SetString(OverrideKey, ToString(*level));
}

LogLevel LoggingSettings::CurrentLogLevel() const { return OverridenLogLevel().value_or(EnvironmentLogLevel()); }

namespace {
LogLevel ReadLevel(const nlohmann::json& json, const char* key, LogLevel fallback) {
  std::string name = engine::JsonRead::Get(json, key, std::string(ToString(fallback)));
  if (auto level = ParseLogLevel(name)) return *level;
  engine::Log::Warning(std::string("LoggingSettings: '") + key + "' is not a log level: " + name);
  return fallback;
}
}  // namespace

void LoggingSettings::Apply(const nlohmann::json& json) {
  // The present value is the fallback, so an entry with an unknown name leaves its field as it
  // was.
  editorLogLevel = ReadLevel(json, "EditorLogLevel", editorLogLevel);
  debugBuildLogLevel = ReadLevel(json, "DebugBuildLogLevel", debugBuildLogLevel);
  releaseBuildLogLevel = ReadLevel(json, "ReleaseBuildLogLevel", releaseBuildLogLevel);
  isIosDebugConsoleLogsEnabled = engine::JsonRead::Get(json, "IsIosDebugConsoleLogsEnabled", isIosDebugConsoleLogsEnabled);
}

}  // namespace brisvane

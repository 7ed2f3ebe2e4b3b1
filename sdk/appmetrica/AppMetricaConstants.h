/*
 * Keeps AppMetrica's service name, event names and property keys as compile-time strings, so that
 * the reporters share one spelling.
 */
#pragma once
namespace brisvane {

struct AppMetricaConstants {
  static constexpr const char* ServiceName = "AppMetrica";
  struct EventName {
    // Reports are grouped by these texts, so a changed string starts a new event instead of
    // continuing the old one.
    static constexpr const char* LevelStart = "game_start_level";
    static constexpr const char* LevelContinue = "game_continue_level";
    static constexpr const char* LevelFinish = "game_complete_level";
    static constexpr const char* LevelFail = "game_fail_level";
    static constexpr const char* DeepLinkReceived = "appsflyer_deeplink_received";
  };
  struct ParameterName {
    static constexpr const char* LevelNumber = "level_number";
    static constexpr const char* LevelId = "level_id";
    static constexpr const char* Message = "message";  // never sent
  };
};

}  // namespace brisvane

/*
 * Gathers the text constants of the analytics module in nested structs for events, parameters and
 * saved preferences, so a use reads like EventName::LevelStart and needs no object. Constants can
 * be renamed freely, but their text is what gets sent or stored: changing it starts a new series
 * in reports or loses sight of a saved value.
 */
#pragma once
// The OrmAnalytics module's event names, parameter keys and preference keys.
namespace brisvane {

// The constants are plain character pointers, so comparing two with == compares addresses, not
// text.
struct OrmAnalyticsConstants {
  static constexpr const char* ServiceName = "OrmAnalytics";

  struct EventName {
    static constexpr const char* LevelStart = "game_start_level";
    static constexpr const char* LevelContinue = "game_continue_level";
    // Identifier and text differ here: finish in code is complete in the event name, so search for
    // both.
    static constexpr const char* LevelFinish = "game_complete_level";
    static constexpr const char* LevelFail = "game_fail_level";
    static constexpr const char* BvSdkInit = "bv_sdk_init";
    static constexpr const char* CmpChoice = "cmp_choice";
    static constexpr const char* CmpUpdateTryShow = "cmp_update_try_show";  // defined, never sent
    static constexpr const char* AppsFlyerId = "sdk_appsflyer_id";
    // A separate event from AppsFlyerId, as with the Firebase pair below, so a first report and a
    // change can be told apart.
    static constexpr const char* AppsFlyerIdChanged = "sdk_appsflyer_id_changed";
    static constexpr const char* DeepLinkReceived = "appsflyer_deeplink_received";
    static constexpr const char* FirebaseAppInstanceId = "sdk_fbs_app_instance_id";
    static constexpr const char* FirebaseAppInstanceIdChanged = "sdk_fbs_app_instance_id_changed";
    static constexpr const char* ScreenShow = "screen_show";
    static constexpr const char* ScreenAction = "screen_action";
  };

  struct ParameterName {
    static constexpr const char* Message = "message";  // defined, never sent
    static constexpr const char* LevelNumber = "level_number";
    static constexpr const char* LevelId = "level_id";
    static constexpr const char* Num = "num";
    static constexpr const char* Time = "time";
    static constexpr const char* AdditionalConsents = "addtl_consents";
    static constexpr const char* TcfString = "tcf_string";
    static constexpr const char* TimeSinceStartup = "time_since_startup";
    static constexpr const char* SdkInitTime = "sdk_init_time";
    static constexpr const char* WithoutUserSdkInitTime = "sdk_init_time_no_user";
    static constexpr const char* ModulesInfo = "modules_info";
    // Distinct from SdkInitTime: this text has no sdk_ prefix, and mixing the two would put values
    // under the wrong key.
    static constexpr const char* InitTime = "init_time";
    static constexpr const char* WithoutUserInitTime = "init_time_no_user";
    static constexpr const char* AppsFlayerId = "appsflyer_device_id";
    // Shares its identifier with an event but not its text: the event is sdk_fbs_app_instance_id,
    // the parameter app_instance_id. The enclosing struct decides which is meant.
    static constexpr const char* FirebaseAppInstanceId = "app_instance_id";
    static constexpr const char* Screen = "screen";
    static constexpr const char* Action = "action";
  };

  // Integer preferences: the 32-bit hash (SaveUtility) of the last identifier reported.
  struct SaveKeys {
    // Only a hash is stored, so the identifier cannot be read back from it; it serves for
    // comparison with a newly received one. Under a changed key the earlier hash would not be
    // found.
    static constexpr const char* AFUserId = "appsFlyerUserId";
    static constexpr const char* FbsUserId = "firebaseUserId";
  };
};

}  // namespace brisvane

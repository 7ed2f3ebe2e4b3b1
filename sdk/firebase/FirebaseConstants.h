/*
 * Holds compile-time constants alone: a service name, integer limits, and the exact event and
 * parameter strings, nested by kind. Nothing runs here and no state is kept.
 */
#pragma once
// Names and limits of the Firebase analytics module.
namespace brisvane {

struct FirebaseConstants {
  static constexpr const char* ServiceName = "Firebase";
  static constexpr int MaxNotifyLevel = 20;
  static constexpr int MaxInterstitialsCount = 15;
  static constexpr int MaxRewardedVideosCount = 10;

  struct EventNames {
    // Withheld for the networks listed in FirebaseRevenueFilterSettings while that filter is on,
    // so their revenue is not counted twice.
    static constexpr const char* AdImpressionEventName = "ad_impression";
    static constexpr const char* CustomAdImpressionEventName = "custom_ad_impression";
    static constexpr const char* LevelAchieved = "af_level_achieved";
    static constexpr const char* AdInterstitial = "af_ad_interstitial";
    static constexpr const char* AdReward = "af_ad_reward";
  };

  struct EventParameters {
    static constexpr const char* AdPlatform = "ad_platform";
    static constexpr const char* AdFormat = "ad_format";
    static constexpr const char* AdSource = "ad_source";
    static constexpr const char* AdUnitName = "ad_unit_name";
    static constexpr const char* Placement = "placement";
    // Goes together with Value: Firebase needs a currency to count an event's value as revenue.
    static constexpr const char* Currency = "currency";
    static constexpr const char* Value = "value";
  };
};

}  // namespace brisvane

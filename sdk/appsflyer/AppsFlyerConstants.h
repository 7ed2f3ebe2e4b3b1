/*
 * Holds the event names, parameter keys and milestone limits in one place, so that the click,
 * impression and milestone reporters use the same spelling.
 */
#pragma once
// The AppsFlyer module's names and milestone limits.
namespace brisvane {

struct AppsFlyerConstants {
  static constexpr const char* ServiceName = "AppsFlyer";
  static constexpr int MaxNotifyLevel = 20;
  // Upper bound handed to the milestone check when an interstitial has been fully watched.
  static constexpr int MaxInterstitialsCount = 15;
  static constexpr int MaxRewardedVideosCount = 10;
  // A prefix, not a full event name: the view count is appended, as in af_ad_reward5.
  static constexpr const char* RewardedWatched = "af_ad_reward";
  static constexpr const char* InterWatched = "af_ad_interstitial";
  static constexpr const char* CrossPromotionImpression = "af_cross_promotion_impression";
  static constexpr const char* CrossPromotion = "af_cross_promotion";
  static constexpr const char* AdType = "af_adset";
  static constexpr const char* AdName = "af_ad";
  static constexpr const char* AdId = "af_ad_id";
  static constexpr const char* AdCampaign = "af_campaign";
  static constexpr const char* AdSource = "af_siteid";
  static constexpr const char* PromotedApp = "af_appid";
};

}  // namespace brisvane

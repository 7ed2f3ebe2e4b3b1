/*
 * Hands out the AppsFlyer reporters for game, mediated-ad and cross-promotion analytics; for users
 * it gives none and registers a conversion source instead. Each method answers through its
 * out-parameter and a bool. A game reporter is made anew on each call, while the two ad reporters
 * are shared for as long as somebody holds them.
 */
#include "sdk/appsflyer/MainAppsFlyerModule.h"

#include "sdk/appsflyer/AppsFlyerAnalyticsGame.h"

namespace brisvane {

bool MainAppsFlyerModule::TryGetGameAnalytics(std::shared_ptr<IAnalyticsGame>& analytics) {
  analytics = std::make_shared<AppsFlyerAnalyticsGame>(AnalyticsGameService(), Sink(), AnalyticsOverridableModule::AppsFlyer);
  return true;
}

bool MainAppsFlyerModule::TryGetUserAnalytics(std::shared_ptr<IAnalyticsUser>& analytics) {
  if (auto users = AnalyticsUserService()) users->RegisterConversionSource(std::make_shared<AppsFlyerConversionSource>());
  analytics.reset();
  return false;
}

bool MainAppsFlyerModule::TryGetMediationAdsAnalytics(AdType adType, std::shared_ptr<IAnalyticsMediationAds>& analytics) {
  if (adType != AdType::RewardedVideo && adType != AdType::Interstitial && adType != AdType::Banner) return None(analytics);
  // The strong local keeps a new reporter alive until the caller's pointer takes it over, which
  // the weak field could not do. If Interstitial's reporter is still held, a request for Banner
  // gets that same object.
  auto ads = _analyticsMediationAds.lock();
  if (!ads) _analyticsMediationAds = ads = std::make_shared<AppsFlyerAnalyticsMediationAds>(AnalyticsMediationAdsService(), Sink());
  analytics = ads;
  return true;
}

bool MainAppsFlyerModule::TryGetCrossPromoAnalytics(AdType adType, std::shared_ptr<IAnalyticsCrossPromoAds>& analytics) {
  if (adType != AdType::Banner && adType != AdType::InGameAds) return None(analytics);
  auto ads = _analyticsCrossPromoAds.lock();
  if (!ads) _analyticsCrossPromoAds = ads = std::make_shared<AppsFlyerAnalyticsCrossPromoAds>();
  analytics = ads;
  return true;
}

}  // namespace brisvane

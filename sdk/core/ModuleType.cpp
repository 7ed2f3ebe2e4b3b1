/*
 * Maps a module to its name through a table indexed by the enum's value, so the table must keep
 * the order of ModuleType, without gaps.
 */
#include "sdk/core/ModuleType.h"

namespace brisvane {

const char* ToString(ModuleType module) {
  static const char* const names[] = {
      "Core",          "WebGl",       "PrivacyPolicy",      "Att",
      "Analytics",     "RemoteConfig", "Advertising",       "Hub",
      "Debug",         "InAppPurchasing", "EditorAdvertising", "CrossPromo",
      "IronSource",    "FacebookAdsAdapter", "AppLovin",     "AdMob",
      "GameAnalytics", "GameAnalyticsRemoteConfig", "OrmAnalytics", "Firebase",
      "FirebaseCrashlytics", "FirebaseRemoteConfig", "AppsFlyer", "AppsFlyerPurchaseConnector",
      "AppMetrica",    "Facebook",    "AnrChecker",         "BuildPlugin",
      "WebPresenter"};
  const int i = static_cast<int>(module);
  // The bound comes from the table itself: with 29 names, 28 gives WebPresenter and 29 gives
  // Unknown.
  return i >= 0 && i < static_cast<int>(sizeof names / sizeof names[0]) ? names[i] : "Unknown";
}

}  // namespace brisvane

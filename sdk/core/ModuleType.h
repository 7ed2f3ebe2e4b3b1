/*
 * Numbers the SDK's modules and declares the lookup of their names. The values do double duty:
 * they order the initialisers in ModulesInitializer's map and index the name table in ToString, so
 * a new or moved value needs the table changed with it.
 */
#pragma once

namespace brisvane {

// Module identifiers; module initialisers run in ascending value.
enum class ModuleType {
  Core = 0,
  WebGl = 1,
  PrivacyPolicy = 2,
  Att = 3,
  Analytics = 4,
  RemoteConfig = 5,
  Advertising = 6,
  Hub = 7,
  Debug = 8,
  InAppPurchasing = 9,
  EditorAdvertising = 10,
  CrossPromo = 11,
  IronSource = 12,
  FacebookAdsAdapter = 13,
  AppLovin = 14,
  AdMob = 15,
  GameAnalytics = 16,
  GameAnalyticsRemoteConfig = 17,
  OrmAnalytics = 18,
  Firebase = 19,
  FirebaseCrashlytics = 20,
  FirebaseRemoteConfig = 21,
  AppsFlyer = 22,
  AppsFlyerPurchaseConnector = 23,
  AppMetrica = 24,
  Facebook = 25,
  AnrChecker = 26,
  BuildPlugin = 27,
  WebPresenter = 28,
};

const char* ToString(ModuleType module);

}  // namespace brisvane

/*
 * Supplies the fixed table of SDK modules, pairing each module's text name with the address of its
 * configuration function. Nothing is configured here: the caller receives a view of the table and
 * runs the functions. Row order is therefore start-up order, and moving a row changes behaviour:
 * consent and privacy entries stand before analytics and advertising, the analytics entry stands
 * before providers such as firebase and ormanalytics, and debug comes last.
 */
#include "sdk/modules/SdkModules.h"

#include "sdk/adnetwork/AppLovinInstaller.h"
#include "sdk/advertising/CrossPromoModuleInstaller.h"
#include "sdk/analytics/AnalyticsModuleInstaller.h"
#include "sdk/apptrackingtransparency/AttModuleInstaller.h"
#include "sdk/debug/DebugInstaller.h"
#include "sdk/appmetrica/AppMetricaInstaller.h"
#include "sdk/appsflyer/AppsFlyerInstaller.h"
#include "sdk/facebook/FacebookInstaller.h"
#include "sdk/facebookadsadapter/FacebookAdsAdapter.h"
#include "sdk/firebase.remoteconfig/FirebaseRemoteConfigConfiguration.h"
#include "sdk/firebase/FirebaseInstaller.h"
#include "sdk/gameanalytics/GameAnalyticsInstaller.h"
#include "sdk/mediationads/AdvertisingConfiguration.h"
#include "sdk/ormanalytics/OrmAnalyticsInstaller.h"
#include "sdk/privacypolicy/AdMobConsentManager.h"
#include "sdk/privacypolicy/PrivacyPolicyModuleInstaller.h"
#include "sdk/remoteconfig/RemoteConfigModuleInitializer.h"
#include "sdk/webpresenter/InAppWebPresenterInstaller.h"

namespace brisvane {

std::span<const ModuleEntry> SdkModules() {
  // Static storage is required, because the returned span holds only a pointer and a length; an
  // ordinary local array would be gone by the time the caller reads it.
  static const ModuleEntry entries[] = {
      {"webpresenter", &WebPresenterConfiguration::Configure},
      {"admobconsent", &AdMobConsentConfiguration::Configure},
      {"privacypolicy", &PrivacyPolicyConfiguration::Configure},
      {"apptrackingtransparency", &AttConfiguration::Configure},
      {"analytics", &AnalyticsConfiguration::Configure},
      {"remoteconfig", &RemoteConfigConfiguration::Configure},
      {"firebase.remoteconfig", &FirebaseRemoteConfigConfiguration::Configure},
      {"advertising", &AdvertisingConfiguration::Configure},
      {"crosspromo", &CrossPromoConfiguration::Configure},
      {"adnetwork", &AppLovinAdvertisingConfiguration::Configure},
      {"appsflyer", &AppsFlyerAnalyticsConfiguration::Configure},
      {"firebase", &FirebaseAnalyticsConfiguration::Configure},
      {"gameanalytics", &GameAnalyticsConfiguration::Configure},
      {"appmetrica", &AppMetricaAnalyticsConfiguration::Configure},
      {"facebook", &FacebookAnalyticsConfiguration::Configure},
      {"facebookadsadapter", &FacebookAdsAdapterConfiguration::Configure},
      {"ormanalytics", &OrmAnalyticsConfiguration::Configure},
      {"debug", &DebugConfiguration::Configure},
  };
  // The span takes its length from the array type, 18 for the present rows, so a new row needs no
  // count to be updated.
  return entries;
}

}  // namespace brisvane

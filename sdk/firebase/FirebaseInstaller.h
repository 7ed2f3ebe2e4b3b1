#pragma once
// Installs the Firebase service and, once it has started, one level reporter and one mediated-ad
// reporter (the same object for banner, interstitial and rewarded video).
#include "sdk/analytics/AbstractAnalyticsInstaller.h"
#include "sdk/firebase/FirebaseAnalyticsService.h"
#include "sdk/firebase/FirebaseSettings.h"

namespace brisvane {

class FirebaseInstaller final : public AbstractAnalyticsInstaller<FirebaseSettings, FirebaseAnalyticsService> {
 public:
  // Binds FirebaseSettings to the Firebase section of the SDK settings (null when absent).
  FirebaseInstaller();

 protected:
  const FirebaseSettings* ServiceSettings() const override;
  void InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) override;
  void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) override;
};

// The module's load-time entry.
class FirebaseAnalyticsConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane

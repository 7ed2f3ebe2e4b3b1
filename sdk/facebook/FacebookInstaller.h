#pragma once
// Installs the Facebook service; it registers no per-service reporters.
#include "sdk/analytics/AbstractAnalyticsInstaller.h"
#include "sdk/facebook/FacebookAnalyticsService.h"
#include "sdk/facebook/FacebookSDKSettings.h"

namespace brisvane {

class FacebookInstaller final : public AbstractAnalyticsInstaller<FacebookSDKSettings, FacebookAnalyticsService> {
 public:
  // Binds FacebookSDKSettings to the Facebook section of the SDK settings (null when absent).
  FacebookInstaller();

 protected:
  const FacebookSDKSettings* ServiceSettings() const override;
};

class FacebookAnalyticsConfiguration {
 public:
  static void Configure();
};

}  // namespace brisvane

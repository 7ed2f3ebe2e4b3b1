/*
 * Turns a received deep link into an unforced analytics event when the service name matches and a
 * sink exists.
 */
#include "sdk/ormanalytics/OrmAnalyticsDeepLinkAnalytics.h"

#include <algorithm>
#include <cctype>

#include "sdk/ormanalytics/OrmAnalyticsConstants.h"

namespace brisvane {

void OrmAnalyticsDeepLinkAnalytics::SendDeepLinkReceived(const std::string& serviceName, const VariantMap& deepLink) {
  static constexpr std::string_view kAppsFlyer = "appsflyer";
  // The size check must come first, since std::equal reads the literal for the whole length of
  // serviceName: "AppsFlyer" matches, "appsflyer2" stops at the size.
  const bool isAppsFlyer = serviceName.size() == kAppsFlyer.size() &&
                           std::equal(serviceName.begin(), serviceName.end(), kAppsFlyer.begin(),
                                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  if (!isAppsFlyer || !analytics_) return;
  analytics_->SendEvent(OrmAnalyticsConstants::EventName::DeepLinkReceived, deepLink, false);
}

}  // namespace brisvane

/*
 * Forwards a deep link's pairs as one AppMetrica event when the link comes from the expected
 * service, and drops it otherwise.
 */
#include "sdk/appmetrica/AppMetricaDeeplinkAnalytics.h"

#include <algorithm>
#include <cctype>

#include "sdk/appmetrica/AppMetricaConstants.h"

namespace brisvane {

void AppMetricaDeeplinkAnalytics::SendDeepLinkReceived(const std::string& serviceName, const VariantMap& deepLink) {
  // Must stay lower case, since only the incoming name is lowered before comparing.
  static const std::string expected = "appsflyer";
  // The length test comes first because std::equal would read past the end of `expected` for a
  // longer name.
  const bool same = serviceName.size() == expected.size() &&
                    std::equal(serviceName.begin(), serviceName.end(), expected.begin(),
                               [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
  if (!same || !_analytics) return;
  // Not forced, so the event may wait in the client's buffer.
  _analytics->SendEvent(AppMetricaConstants::EventName::DeepLinkReceived, &deepLink, false);
}

}  // namespace brisvane

#pragma once
// The current remote event filter of each outside service; none at start. Remote configuration
// replaces them whenever it delivers new ones; each adapter's EventFilter answers its slot.
#include <memory>

#include "sdk/analytics/IEventFilter.h"

namespace brisvane {

class AnalyticsFilter {
 public:
  enum class Service { OrmAnalytics, AppMetrica, GameAnalytics, Facebook, Firebase, AppsFlyer };

  static std::shared_ptr<IEventFilter> Get(Service service);
  // Logs "Set filter for <service> with events: a; b;" or, for none, the warning
  // "Set empty filter for <service>, check for proper json format of filter".
  static void Set(Service service, std::shared_ptr<IEventFilter> filter);
  static const char* Label(Service service);
  static void Reset();

  static std::shared_ptr<IEventFilter> OrmAnalyticsFilter() { return Get(Service::OrmAnalytics); }
  static std::shared_ptr<IEventFilter> AppMetricaAnalyticsFilter() { return Get(Service::AppMetrica); }
  static std::shared_ptr<IEventFilter> GameAnalyticsFilter() { return Get(Service::GameAnalytics); }
  static std::shared_ptr<IEventFilter> FacebookAnalyticsFilter() { return Get(Service::Facebook); }
  static std::shared_ptr<IEventFilter> FirebaseAnalyticsFilter() { return Get(Service::Firebase); }
  static std::shared_ptr<IEventFilter> AppsFlyerAnalyticsFilter() { return Get(Service::AppsFlyer); }
};

}  // namespace brisvane

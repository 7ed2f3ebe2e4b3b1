/*
 * Keeps one event filter per outside service in a process-wide array indexed by the Service value.
 * Get, Set and Reset all reach it through Slots, so a filter set anywhere is seen by every later
 * Get.
 */
#include "sdk/analytics/AnalyticsFilter.h"

#include <array>

#include "sdk/core/Brisvane.h"

namespace brisvane {
namespace {
// Built on first use. The size must match the number of Service values, because they index the
// array unchecked; a new service needs a larger array and its own label.
std::array<std::shared_ptr<IEventFilter>, 6>& Slots() {
  static std::array<std::shared_ptr<IEventFilter>, 6> slots;
  return slots;
}
}  // namespace

const char* AnalyticsFilter::Label(Service service) {
  switch (service) {
    case Service::OrmAnalytics: return "OrmAnalytics";
    case Service::AppMetrica: return "AppMetrica";
    case Service::GameAnalytics: return "GameAnalytics";
    case Service::Facebook: return "Facebook";
    case Service::Firebase: return "Firebase";
    case Service::AppsFlyer: return "AppsFlyer";
  }
  return "Unknown";
}

std::shared_ptr<IEventFilter> AnalyticsFilter::Get(Service service) { return Slots()[static_cast<size_t>(service)]; }

void AnalyticsFilter::Set(Service service, std::shared_ptr<IEventFilter> filter) {
  if (!filter) {
    Brisvane::Logger().LogWarning(std::string("Set empty filter for ") + Label(service) + ", check for proper json format of filter");
  } else {
    std::string line = std::string("Set filter for ") + Label(service) + " with events:";
    for (const auto& name : filter->GetBlockedEvents()) line += " " + name + ";";
    Brisvane::Logger().LogInfo(line);
  }
  // Stored last, because the move empties the pointer that the logging above reads. A null filter
  // is stored too and so removes the previous one.
  Slots()[static_cast<size_t>(service)] = std::move(filter);
}

void AnalyticsFilter::Reset() {
  for (auto& slot : Slots()) slot.reset();
}

}  // namespace brisvane

/*
 * Checks each event name before handing the event to the concrete service; the force flag is
 * passed along but does not affect the check.
 */
#include "sdk/analytics/AbstractAnalyticsService.h"

#include "sdk/core/Brisvane.h"

namespace brisvane {

void AbstractAnalyticsService::SendEvent(const std::string& eventName, const VariantMap* properties, bool force) {
  if (ShouldSendEvent(eventName)) SendEventToService(eventName, properties, force);
}

bool AbstractAnalyticsService::ShouldSendEvent(const std::string& eventName) const {
  if (eventName.find_first_not_of(" \t\r\n\v\f") == std::string::npos) {
    Brisvane::Logger().LogError(ServiceName() + " : has empty event name");
    return false;
  }
  // The filter is fetched again for each event, so a replaced one applies from the next event.
  // With no filter, any non-blank name passes.
  if (auto filter = EventFilter(); filter && !filter->CanSendEvent(eventName)) {
    Brisvane::Logger().LogInfo(ServiceName() + " : " + eventName + " was blocked by filter");
    return false;
  }
  return true;
}

}  // namespace brisvane
